/*
 * Turns three named flags into an opacity and a scale for the glow. SetBool stores a flag and
 * restarts the matching timer when it turns on, Update moves the fade and timers forward by the
 * frame's time, and the getters compute the look from that state without changing it.
 */
#include "platform/scene/highlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/log.h"

namespace Platform {
namespace {

constexpr float kFadeSeconds = 0.15f;
constexpr double kEntrySeconds = 0.3;
constexpr float kEntryStartScale = 1.25f;
constexpr float kEnabledScale = 1.05f;
constexpr double kPulsePeriod = 1.2;
constexpr int kPulseCycles = 3;
constexpr float kPulseLow = 0.55f;
constexpr float kPresentGlow = 0.8f;

}  // namespace

bool* Highlight::Parameter(std::string_view parameter) {
    if (parameter == kPresent) {
        return &present;
    }
    if (parameter == kActive) {
        return &active;
    }
    if (parameter == kEnabled) {
        return &enabledParameter;
    }
    Log::Warning("Highlight has no parameter \"" + std::string(parameter) + "\"");
    return nullptr;
}

void Highlight::SetBool(std::string_view parameter, bool value) {
    bool* slot = Parameter(parameter);
    if (slot == nullptr) {
        return;
    }
    // Only a change from false to true restarts the entry, so this must compare with the old value
    // before the slot is written. Repeating true does nothing.
    if (slot == &present && value && !present) {
        entryElapsed = 0;
    }
    if (slot == &active && value && !active) {
        pulseTime = 0;
    }
    *slot = value;
}

bool Highlight::GetBool(std::string_view parameter) const {
    bool* slot = const_cast<Highlight*>(this)->Parameter(parameter);
    return slot != nullptr && *slot;
}

void Highlight::OnEnable() {
    visibility = 0;
    pulseTime = 0;
    // A highlight enabled with "Present" already set plays its entry again.
    entryElapsed = present ? 0 : -1;
}

void Highlight::Update() {
    const double delta = GetClock().DeltaTime();
    const float step = static_cast<float>(delta) / kFadeSeconds;
    // A 0.03 s frame moves the fade by 0.2. Clamping lands exactly on 0 or 1, which the equality
    // test in NeedsFrames relies on to stop.
    visibility = Shown() ? std::min(1.0f, visibility + step) : std::max(0.0f, visibility - step);
    pulseTime += delta;
    if (entryElapsed >= 0) {
        entryElapsed += delta;
        if (entryElapsed >= kEntrySeconds) {
            entryElapsed = -1;
        }
    }
}

float Highlight::GlowOpacity() const {
    float glow = 0;
    if (enabledParameter) {
        glow = 1;
    } else if (Pulsing()) {
        const double phase = std::fmod(pulseTime, kPulsePeriod) / kPulsePeriod;
        // The wave starts at 1 and falls to 0 at 0.6 s, where the glow is 0.55. Whole cycles end
        // at 1, so the steady glow follows without a jump.
        const float wave = static_cast<float>(0.5 + 0.5 * std::cos(2 * std::numbers::pi * phase));
        glow = kPulseLow + (1 - kPulseLow) * wave;
    } else if (active) {
        glow = 1;  // where the pulse ends
    } else if (present) {
        glow = kPresentGlow;
    }
    return visibility * glow;
}

bool Highlight::Pulsing() const {
    return active && !enabledParameter && pulseTime < kPulseCycles * kPulsePeriod;
}

bool Highlight::NeedsFrames() const {
    const float target = Shown() ? 1.0f : 0.0f;
    return visibility != target || entryElapsed >= 0 || Pulsing();
}

float Highlight::GlowScale() const {
    float scale = enabledParameter ? kEnabledScale : 1.0f;
    if (entryElapsed >= 0) {
        const float t = static_cast<float>(entryElapsed / kEntrySeconds);
        // Fast first, then slowing: at 0.15 s, t is 0.5, eased is 0.75 and the entry scale is
        // 1.0625.
        const float eased = 1 - (1 - t) * (1 - t);
        scale *= kEntryStartScale + (1 - kEntryStartScale) * eased;
    }
    return scale;
}

}  // namespace Platform
