#pragma once
// RUMMY_EXPECT(condition[, result]): a caller's contract that the code trusts. When it is broken
// the condition's text, file and line are logged as an error and the function returns (`result`,
// where it returns a value) instead of going on with a state it cannot handle. In the test build
// (RUMMY_CHECKED_CONTRACTS, set with the sanitizers) a broken contract also stops the program, so
// no test can pass over one.

namespace Platform {

// Logs the broken contract; stops the program in the test build.
void BrokenContract(const char* condition, const char* file, int line);

}  // namespace Platform

#define RUMMY_EXPECT(condition, ...)                                    \
    do {                                                                \
        if (!(condition)) [[unlikely]] {                                \
            ::Platform::BrokenContract(#condition, __FILE__, __LINE__); \
            return __VA_ARGS__;                                         \
        }                                                               \
    } while (false)
