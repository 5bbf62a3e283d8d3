/*
 * Turns typed settings into entries of the shared key-value store and back. Getters go through a
 * Read helper that is handed the setting's default, setters through a Write helper that stores the
 * value and flushes. Nothing is cached here, so a getter reflects what the store holds at that
 * moment. Speed, theme and sound changes are announced once written; the tutorial values change
 * silently.
 */
#include "persistence/settings_access_layer.h"

#include <limits>
#include <optional>

#include "platform/core/key_value_store.h"
#include "platform/core/notification_manager.h"
#include "rules/board_services.h"

namespace Persistence {

using RummyLibrary::BoardServices;
using RummyLibrary::Difficulty;
using RummyLibrary::Enums;
using RummyLibrary::GameSpeed;
using RummyLibrary::NamedEnum;
using RummyLibrary::Theme;

Platform::Event<> SettingsAccessLayer::SoundSettingUpdated;

namespace {

using Platform::KeyValueStore;

// Gives nothing both for an absent key and for a number outside 32 bits, so callers need a single
// fallback path.
std::optional<int32_t> StoredNumber(const char* key) {
    const KeyValueStore& store = KeyValueStore::Shared();
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    // The fallback handed to GetInt lies outside the 32-bit range, so if GetInt answers with it,
    // the range check below turns it into nothing instead of a plausible setting.
    const int64_t stored = store.GetInt(key, std::numeric_limits<int64_t>::min());
    if (stored < std::numeric_limits<int32_t>::min() ||
        stored > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(stored);
}

int32_t ReadInteger(const char* key, int32_t fallback) {
    return StoredNumber(key).value_or(fallback);
}

// The fallback covers two cases: no usable number under the key, and a number that FromNumber
// matches to no member.
template <NamedEnum E>
E ReadMember(const char* key, E fallback) {
    const auto number = StoredNumber(key);
    return number ? Enums::FromNumber<E>(*number).value_or(fallback) : fallback;
}

// The fallback applies only to an absent key. A key that holds other text, such as "true" in lower
// case, reads false even where the default is true.
bool ReadBool(const char* key, bool fallback) {
    const KeyValueStore& store = KeyValueStore::Shared();
    return store.HasKey(key) ? store.GetString(key, "") == "True" : fallback;
}

void WriteInteger(const char* key, int32_t value) {
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetInt(key, value);
    store.Flush();
}

void WriteBool(const char* key, bool value) {
    KeyValueStore& store = KeyValueStore::Shared();
    // The spelling must stay the one ReadBool compares with, or a stored true would read back as
    // false.
    store.SetString(key, value ? "True" : "False");
    store.Flush();
}

}  // namespace

GameSpeed SettingsAccessLayer::GetSpeed() {
    return ReadMember(kGameSpeedKey, GameSpeed::Fast);
}

void SettingsAccessLayer::UpdateGameSpeed(GameSpeed speed) {
    WriteInteger(kGameSpeedKey, static_cast<int32_t>(speed));
    // Posted after the write, so an observer that calls GetSpeed gets the new speed.
    Platform::NotificationManager::PostNotification(nullptr, SpeedUpdatedNotification);
}

Theme SettingsAccessLayer::GetTheme() {
    return ReadMember(kCurrentThemeKey, Theme::Default);
}

void SettingsAccessLayer::UpdateTheme(Theme theme) {
    WriteInteger(kCurrentThemeKey, static_cast<int32_t>(theme));
    Platform::NotificationManager::PostNotification(nullptr, ThemeUpdatedNotification);
}

bool SettingsAccessLayer::GetPlaySounds() {
    return ReadBool(kPlaySoundsKey, true);
}

void SettingsAccessLayer::UpdateSounds(bool sounds) {
    WriteBool(kPlaySoundsKey, sounds);
    SoundSettingUpdated();
}

Difficulty SettingsAccessLayer::GetFTUEDifficulty() {
    return ReadMember(kFtueDifficultyKey, BoardServices::kTutorialDifficulty);
}

void SettingsAccessLayer::UpdateFTUEDifficulty(Difficulty difficulty) {
    WriteInteger(kFtueDifficultyKey, static_cast<int32_t>(difficulty));
}

int32_t SettingsAccessLayer::GetFTUEUserScore() {
    return ReadInteger(kFtueUserScoreKey, BoardServices::kTutorialUserScore);
}

void SettingsAccessLayer::UpdateFTUEUserScore(int32_t score) {
    WriteInteger(kFtueUserScoreKey, score);
}

int32_t SettingsAccessLayer::GetFTUEOpponentScore() {
    return ReadInteger(kFtueOpponentScoreKey, BoardServices::kTutorialOpponentScore);
}

void SettingsAccessLayer::UpdateFTUEOpponentScore(int32_t score) {
    WriteInteger(kFtueOpponentScoreKey, score);
}

bool SettingsAccessLayer::GetFTUEBetterHands() {
    return ReadBool(kFtueBetterHandsKey, BoardServices::kTutorialBetterHands);
}

void SettingsAccessLayer::UpdateFTUEBetterHands(bool better) {
    WriteBool(kFtueBetterHandsKey, better);
}

}  // namespace Persistence
