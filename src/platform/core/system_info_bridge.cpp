/*
 * Answers device questions from uname through one replaceable bridge object, held in a
 * function-local static that is built on first use.
 */
#include "platform/core/system_info_bridge.h"

#include <sys/utsname.h>

#include <utility>

namespace Platform {
namespace {

// As designed: the texture side every desktop renderer the game meets supports.
constexpr int kDesktopMaxTextureSize = 16384;

std::unique_ptr<SystemInfoBridge>& Installed() {
    static std::unique_ptr<SystemInfoBridge> bridge = std::make_unique<DesktopSystemInfo>();
    return bridge;
}

}  // namespace

DeviceInfo DesktopSystemInfo::Device() const {
    DeviceInfo info;
    info.type = "Desktop";
    info.maxTextureSize = kDesktopMaxTextureSize;
    utsname system{};
    if (uname(&system) == 0) {
        info.model = std::string(system.sysname) + " " + system.machine;
        info.name = system.nodename;
    }
    return info;
}

SystemInfoBridge& SystemInfoBridge::Shared() {
    return *Installed();
}

void SystemInfoBridge::SetShared(std::unique_ptr<SystemInfoBridge> bridge) {
    // Null puts a fresh desktop bridge back, which keeps Shared from dereferencing null. The
    // replaced bridge is destroyed here, so references taken from Shared earlier end with it.
    Installed() = bridge ? std::move(bridge) : std::make_unique<DesktopSystemInfo>();
}

}  // namespace Platform
