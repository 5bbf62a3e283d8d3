#include "game/table_dialogs.h"

#include <utility>

#include "platform/scene/engine_core.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"

namespace Game {

void TableDialogs::ShowJokerSelection(std::function<void(RummyLibrary::JokerType)> chosen) {
    if (!opener) {
        InstantGameDialogs::ShowJokerSelection(std::move(chosen));
        return;
    }
    Table::JokerSelectionDialog& dialog = Table::JokerSelectionDialog::Open(*opener);
    dialog.JokerSelectionDone.Subscribe(
        &dialog, [&dialog, chosen = std::move(chosen)](RummyLibrary::JokerType type) {
            Platform::Destroy(&dialog.GetElement());
            chosen(type);
        });
}

void TableDialogs::ShowDiscardInspection(const CardLibrary::CardCollection& pile, Done done) {
    if (!opener) {
        InstantGameDialogs::ShowDiscardInspection(pile, std::move(done));
        return;
    }
    Table::DiscardInspectAlert& alert = Table::DiscardInspectAlert::Open(*opener, pile);
    alert.AlertDone.Subscribe(&alert, [&alert, done = std::move(done)] {
        Platform::Destroy(&alert.GetElement());
        done();
    });
}

}  // namespace Game
