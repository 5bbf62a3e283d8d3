/*
 * Answers questions about the device by asking the shared system-info bridge on each call, except
 * for the Amazon store answer, which is kept in a static optional after the first question.
 * IsGooglePlay, and Platform on Android, go through that kept answer, so a newly installed bridge
 * shows in them only after Reset.
 */
#include "shell/system_info_manager.h"

#include <optional>

#include "platform/core/log.h"

namespace Shell {

using ::Platform::RuntimePlatform;
using ::Platform::SystemInfoBridge;

namespace {

std::optional<bool>& AmazonStore() {
    static std::optional<bool> answer;
    return answer;
}

}  // namespace

std::string SystemInfoManager::Platform() {
    switch (SystemInfoBridge::Shared().Platform()) {
        case RuntimePlatform::Editor:
            return "editor";
        case RuntimePlatform::IPhone:
            return "ios";
        case RuntimePlatform::Android:
            return IsAmazonStore() ? "amazon" : "google";
        case RuntimePlatform::WebPlayer:
            return "facebook";
        // Desktop leaves the switch and ends at "unknown".
        case RuntimePlatform::Desktop:
            break;
    }
    return "unknown";
}

bool SystemInfoManager::IsAmazonStore() {
    // Empty means not asked yet, so a false answer is kept just as a true one is. The package is
    // asked about only on Android.
    if (!AmazonStore()) {
        const SystemInfoBridge& bridge = SystemInfoBridge::Shared();
        AmazonStore() =
            bridge.Platform() == RuntimePlatform::Android && bridge.IsPackageFromAmazon();
    }
    return *AmazonStore();
}

bool SystemInfoManager::IsGooglePlay() {
    return !IsAmazonStore();
}

bool SystemInfoManager::IsFacebook() {
    return SystemInfoBridge::Shared().Platform() == RuntimePlatform::WebPlayer;
}

bool SystemInfoManager::IsKindle() {
    // The search is case-sensitive and matches anywhere in the model.
    return SystemInfoBridge::Shared().Device().model.find("Amazon") != std::string::npos;
}

bool SystemInfoManager::IsRuntimePlatform(std::initializer_list<RuntimePlatform> platforms) {
    const RuntimePlatform running = SystemInfoBridge::Shared().Platform();
    // An empty list matches nothing and gives false.
    for (RuntimePlatform platform : platforms) {
        if (platform == running) {
            return true;
        }
    }
    return false;
}

std::string SystemInfoManager::DeviceReport() {
    const ::Platform::DeviceInfo device = SystemInfoBridge::Shared().Device();
    return "*********\n" + device.model + "\n" + device.name + "\n" + device.type + "\n" +
           std::to_string(device.maxTextureSize) + "\nIsKindle: " + (IsKindle() ? "True" : "False");
}

void SystemInfoManager::Reset() {
    AmazonStore().reset();
}

void SystemInfoManager::Start() {
    ::Platform::Log::Info(DeviceReport());
}

}  // namespace Shell
