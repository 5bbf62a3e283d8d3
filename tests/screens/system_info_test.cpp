// What the game makes of the device's answers about itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/system_info_bridge.h"
#include "shell/system_info_manager.h"

using Platform::RuntimePlatform;
using Shell::SystemInfoManager;

namespace {

// Stands in for the device with answers fixed at construction, so a case can play a phone, a
// browser or the editor on whatever machine runs the test.
class FixedSystemInfo : public Platform::SystemInfoBridge {
public:
    FixedSystemInfo(RuntimePlatform platform, bool amazon, std::string model)
        : platform(platform), amazon(amazon), model(std::move(model)) {}
    RuntimePlatform Platform() const override { return platform; }
    // The model is the one field that varies between cases.
    Platform::DeviceInfo Device() const override { return {model, "tablet", "Handheld", 4096}; }
    bool IsPackageFromAmazon() const override { return amazon; }

private:
    RuntimePlatform platform;
    bool amazon;
    std::string model;
};

// The first three fields are what the bridge answers; the last three are what SystemInfoManager
// must make of them.
struct DeviceCase {
    RuntimePlatform platform;
    bool fromAmazon;
    const char* model;
    const char* name;  // Platform()
    bool amazonStore;
    bool kindle;
};

class SystemInfoTest : public ::testing::TestWithParam<DeviceCase> {
protected:
    void SetUp() override {
        Platform::SystemInfoBridge::SetShared(std::make_unique<FixedSystemInfo>(
            GetParam().platform, GetParam().fromAmazon, GetParam().model));
        // Reset follows the swap, so nothing the manager held from an earlier case can decide this
        // one.
        SystemInfoManager::Reset();
    }
    void TearDown() override {
        Platform::SystemInfoBridge::SetShared(nullptr);
        SystemInfoManager::Reset();
    }
};

}  // namespace

TEST_P(SystemInfoTest, ThePlatformAndTheStoreComeFromTheBridgesAnswers) {
    EXPECT_EQ(SystemInfoManager::Platform(), GetParam().name);
    EXPECT_EQ(SystemInfoManager::IsAmazonStore(), GetParam().amazonStore);
    // Google Play is simply the opposite of the Amazon store, so the desktop and iPhone cases
    // expect true here as well.
    EXPECT_EQ(SystemInfoManager::IsGooglePlay(), !GetParam().amazonStore);
    EXPECT_EQ(SystemInfoManager::IsKindle(), GetParam().kindle);
    // Holds for the iPhone case too, although its platform name is "ios".
    EXPECT_FALSE(SystemInfoManager::IsIOS());
    // One match in the list is enough: for Android the Editor entry fails and the second one
    // matches.
    EXPECT_TRUE(
        SystemInfoManager::IsRuntimePlatform({RuntimePlatform::Editor, GetParam().platform}));
    const std::string report = SystemInfoManager::DeviceReport();
    // rfind from position 0 can match at the very start or not at all, which makes this a
    // starts-with check.
    EXPECT_EQ(report.rfind("*********\n", 0), 0u) << report;
    EXPECT_NE(report.find(std::string("IsKindle: ") + (GetParam().kindle ? "True" : "False")),
              std::string::npos)
        << report;
}

// The Editor row has the package answer without Android and the Pixel 7 row has Android without
// the answer, so each condition is tried alone. The two together make the store and the Kindle
// true.
INSTANTIATE_TEST_SUITE_P(
    Devices, SystemInfoTest,
    ::testing::Values(
        DeviceCase{RuntimePlatform::Desktop, false, "Linux x86_64", "unknown", false, false},
        DeviceCase{RuntimePlatform::Editor, true, "Editor", "editor", false, false},
        DeviceCase{RuntimePlatform::IPhone, false, "iPhone12,1", "ios", false, false},
        // The store's answer counts only on Android.
        DeviceCase{RuntimePlatform::Android, true, "Amazon KFTRWI", "amazon", true, true},
        DeviceCase{RuntimePlatform::Android, false, "Pixel 7", "google", false, false},
        DeviceCase{RuntimePlatform::WebPlayer, false, "Browser", "facebook", false, false}));
