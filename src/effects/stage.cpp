/*
 * Plays a list of entries in order. SetUp numbers them from 1, then Advance counts down the
 * current entry's timer, shows its element, waits for a tap if asked, and Complete moves on.
 */
#include "effects/stage.h"

#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"

namespace Effects {

void Stage::SetUp() {
    if (auto* group = GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(1);
    }
    int id = 0;
    for (clsStage& entry : stage) {
        entry.Id = ++id;
        if (entry.Element && entry.Element->ActiveSelf() && !entry.Active) {
            entry.Element->SetActive(false);
        }
    }
}

clsStage* Stage::Current() {
    for (clsStage& entry : stage) {
        if (entry.Id == stageindex) {
            return &entry;
        }
    }
    return nullptr;
}

void Stage::IncrementStage() {
    // Taps count only while an entry waits for one, so an early tap cannot skip ahead.
    if (waitingForTap) {
        ready = true;
    }
}

void Stage::Advance() {
    if (stage.empty()) {
        return;
    }
    clsStage* entry = Current();
    if (entry == nullptr) {
        stage.clear();
        return;
    }
    // A timer of 3 returns twice and goes on at the third step; at 0 it no longer holds anything
    // up.
    if (entry->Timer > 0 && --entry->Timer > 0) {
        return;
    }
    if (entry->Element) {
        entry->Element->SetActive(true);
    }
    if (entry->TapContinue && !ready) {
        waitingForTap = true;
        return;
    }
    Complete(*entry);
}

void Stage::Complete(clsStage& entry) {
    ready = false;
    waitingForTap = false;
    if (entry.Element) {
        entry.Element->SetActive(false);
    }
    ++stageindex;
    // Read before StageCompleted, whose handlers might change the list.
    const bool dismiss = entry.Dismiss;
    const bool last = stageindex > static_cast<int>(stage.size());
    entry.StageCompleted();
    if (last) {
        stage.clear();
    }
    if (dismiss) {
        GetElement().SetActive(false);
    }
}

}  // namespace Effects
