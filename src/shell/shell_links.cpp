#include "shell/shell_links.h"

#include <utility>

#include "platform/scene/engine_core.h"
#include "shell/statistics_dialog.h"

namespace Shell {

namespace {

// Opens a dialog of type D (with a static Open(opener) and a DialogDone event); once it is done it
// is destroyed and `closed` is told.
template <class D>
void OpenUntilDone(Platform::Element& opener, Game::ShellLinks::Closed closed) {
    D& dialog = D::Open(opener);
    dialog.DialogDone.Subscribe(&dialog, [&dialog, closed = std::move(closed)] {
        Platform::Destroy(&dialog.GetElement());
        if (closed) {
            closed();
        }
    });
}

}  // namespace

Game::ShellLinks MakeShellLinks() {
    Game::ShellLinks links;
    links.statistics = OpenUntilDone<StatisticsDialog>;
    return links;
}

}  // namespace Shell
