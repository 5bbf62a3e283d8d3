#pragma once
// SystemInfoBridge: what the device says about itself. Phone builds ask a phone-side class (which
// store installed the game, the device's model); on the desktop the answers come from the
// operating system, and the game was installed by no store. A real bridge can be installed in
// its place. Main thread only.

#include <memory>
#include <string>

namespace Platform {

enum class RuntimePlatform : int {
    Desktop = 0,
    Editor = 1,
    IPhone = 2,
    Android = 3,
    WebPlayer = 4
};

struct DeviceInfo {
    std::string model;  // e.g. "Linux x86_64"
    std::string name;   // the machine's host name
    std::string type;   // "Desktop", "Handheld"...
    int maxTextureSize = 0;
};

class SystemInfoBridge {
public:
    virtual ~SystemInfoBridge() = default;

    virtual RuntimePlatform Platform() const = 0;
    virtual DeviceInfo Device() const = 0;
    // Whether the Amazon store installed the game (the phone-side "IsPackageFromAmazon").
    virtual bool IsPackageFromAmazon() const = 0;

    // The installed bridge: the desktop's own until another is installed.
    static SystemInfoBridge& Shared();
    static void SetShared(std::unique_ptr<SystemInfoBridge> bridge);
};

// The desktop's answers: platform Desktop, model and name from uname, no store.
class DesktopSystemInfo : public SystemInfoBridge {
public:
    RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }
    DeviceInfo Device() const override;
    bool IsPackageFromAmazon() const override { return false; }
};

}  // namespace Platform
