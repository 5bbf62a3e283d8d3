/*
 * Shows saving trouble on a banner, with two kinds of text: timed ones, which set hideAt and are
 * taken down by Update, and a standing failure, which leaves hideAt empty. Create builds the
 * banner hidden; Start subscribes to saving changes, and SavingChanged then asks the store for its
 * present state. Every text goes through Show, which keeps label, visibility and hideAt in step.
 */
#include "shell/store_notice.h"

#include "effects/screen_helpers.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/engine.h"

namespace Shell {

StoreNotice& StoreNotice::Create(Platform::Element& parent) {
    Platform::Element& banner =
        Effects::Panel(parent, "StoreNotice", Effects::PanelStyle::Dark, {1300, 96});
    banner.AnchorTo(Platform::Anchor::Bottom, {0, 30});
    auto* label = Effects::Label(banner, "", {.size = 30, .color = {1, 0.88f, 0.6f, 1}}, {0, 2, 0},
                                 {1240, 84})
                      .GetComponent<Platform::Text>();
    banner.SetActive(false);
    auto& notice = parent.AddComponent<StoreNotice>();
    notice.banner = &banner;
    notice.label = label;
    return notice;
}

void StoreNotice::Start() {
    Platform::KeyValueStore::SavingChanged().Subscribe(this, [this] { SavingChanged(); });
    if (!Platform::KeyValueStore::Shared().IsPersistent()) {
        Show(kInMemoryText, kInMemorySeconds);
    }
    // Called once by hand, to pick up a failure that began before the subscription.
    SavingChanged();
}

void StoreNotice::OnDestroy() {
    // The subscribed callback captures this, so it must not outlive the component.
    Platform::KeyValueStore::SavingChanged().Unsubscribe(this);
}

void StoreNotice::SavingChanged() {
    const std::optional<std::string> failure = Platform::KeyValueStore::Shared().SavingFailure();
    if (failure) {
        Show("Your progress cannot be saved right now (" + *failure +
                 "); the game keeps it and saves it as soon as it can",
             std::nullopt);
    } else if (banner && banner->ActiveSelf() && !hideAt) {
        // A visible banner with no hideAt is a standing failure; a hidden banner or a timed text
        // is left alone.
        Show(kRecoveredText, kRecoveredSeconds);
    }
}

void StoreNotice::Show(const std::string& text, std::optional<double> seconds) {
    if (!banner || !label) {
        return;
    }
    label->SetText(text);
    banner->SetActive(true);
    // Drops an earlier notice's deadline, which would otherwise take down a standing failure text.
    hideAt.reset();
    if (seconds) {
        hideAt = GetEngine().GetClock().Time() + *seconds;
    }
}

void StoreNotice::Update() {
    if (hideAt && GetEngine().GetClock().Time() >= *hideAt) {
        hideAt.reset();
        banner->SetActive(false);
    }
}

std::optional<std::string> StoreNotice::Shown() const {
    if (!banner || !banner->ActiveSelf() || !label) {
        return std::nullopt;
    }
    return label->GetText();
}

}  // namespace Shell
