#include "platform/core/contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace Platform {

void BrokenContract(const char* condition, const char* file, int line) {
    const std::string text = std::string("Broken contract: ") + condition + " (" + file + ":" +
                             std::to_string(line) + ")";
    Log::Error(text);
#ifdef RUMMY_CHECKED_CONTRACTS
    // Straight to stderr as well: a log capture may hold the line, and the program stops here.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
#endif
}

}  // namespace Platform
