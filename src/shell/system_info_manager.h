#pragma once
// SystemInfoManager: what the game knows of the device it runs on, answered from the installed
// system-info bridge (platform/core/system_info_bridge.h). The store answers are computed once and
// kept. When its element starts it writes one log entry describing the device. No other part of
// the game acts on these answers.

#include <initializer_list>
#include <string>

#include "platform/core/system_info_bridge.h"
#include "platform/scene/behaviour.h"

namespace Shell {

class SystemInfoManager : public Platform::Behaviour {
public:
    // "editor", "ios", "amazon" or "google" on Android, "facebook" for the web player, else
    // "unknown".
    static std::string Platform();
    static bool IsAmazonStore();
    static bool IsGooglePlay();
    static bool IsFacebook();
    static bool IsIOS() { return false; }
    // The device model names Amazon.
    static bool IsKindle();
    static bool IsRuntimePlatform(std::initializer_list<::Platform::RuntimePlatform> platforms);

    // The log entry: "*********", the model, name, type and largest texture side, "IsKindle: ".
    static std::string DeviceReport();
    // Forgets the kept answers (a test installs another bridge).
    static void Reset();

protected:
    void Start() override;
};

}  // namespace Shell
