#pragma once
// Highlight: an animated highlight driven by three boolean parameters that screens set by name:
// "Present" (play the entry animation), "Active" (shown as a live target) and "Enabled" (the
// dragged card is over it now). Its built-in presentation is a glow: an opacity and a scale that
// multiply the drawing of the highlight's element and subtree (the draw list applies them), so the
// backend needs no animation of its own.
//
// Presentation (as designed):
// - hidden while all three parameters are false; it fades in and out over 0.15 s;
// - "Present" turning true pops the highlight in: its scale eases from 1.25 to 1 over 0.3 s;
// - "Enabled": full glow, scale 1.05;
// - "Active" (and not "Enabled"): the glow pulses between 0.55 and 1 every 1.2 s, three times from
//   when it turned active, then stays full, so a table waiting for the player goes still and
//   costs no drawing;
// - "Present" alone: a steady glow of 0.8.
// Enabling the highlight starts it from hidden. Unknown parameter names are logged and ignored.

#include <string_view>

#include "platform/scene/behaviour.h"

namespace Platform {

class Highlight : public Behaviour {
public:
    static constexpr std::string_view kPresent = "Present";
    static constexpr std::string_view kActive = "Active";
    static constexpr std::string_view kEnabled = "Enabled";

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    // What the draw list multiplies in.
    float GlowOpacity() const;
    float GlowScale() const;

    // While fading, popping in or pulsing.
    bool NeedsFrames() const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool* Parameter(std::string_view parameter);
    bool Shown() const { return present || active || enabledParameter; }
    bool Pulsing() const;

    bool present = false;
    bool active = false;
    bool enabledParameter = false;
    float visibility = 0;
    double entryElapsed = -1;  // seconds since "Present" turned true; negative when no entry runs
    double pulseTime = 0;      // seconds since "Active" turned true or the highlight was enabled
};

}  // namespace Platform
