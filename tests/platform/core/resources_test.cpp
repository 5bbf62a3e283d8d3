/*
 * Checks how resource names become files below an assets root, and how that root is chosen. The
 * fixture builds a private folder tree, points the process-wide Resources state at its assets
 * folder, and puts that state and the environment variable back afterwards, because later tests in
 * the same process share both. Tests write small files first, then resolve or load names and
 * compare the result with the captured log.
 */
#include "platform/core/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; the removal clears what an aborted
        // run with the same name left behind.
        folder = fs::temp_directory_path() /
                 ("rummy-resources-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        root = folder / "assets";
        fs::create_directories(root);
        // Copied before a test changes it. An empty optional means the variable was unset, which
        // TearDown restores by unsetting it rather than setting it to an empty text.
        if (const char* variable = std::getenv("RUMMY_ASSETS")) {
            savedVariable = variable;
        }
        Resources::SetAssetsRoot(root);
    }

    void TearDown() override {
        Resources::SetAssetsRoot({});
        Resources::SetApplicationDirectory({});
        if (savedVariable) {
            setenv("RUMMY_ASSETS", savedVariable->c_str(), 1);
        } else {
            unsetenv("RUMMY_ASSETS");
        }
        fs::remove_all(folder);
    }

    // Paths are relative to the outer folder, not to the assets root, so a test can also place
    // files outside the root. The temporary stream closes at the end of its statement, so the text
    // is in the file before the next lookup.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << text;
    }

    fs::path folder;
    fs::path root;
    std::optional<std::string> savedVariable;
};

TEST_F(ResourcesTest, NamesResolveWithTheExtensionsOfTheirKind) {
    // Names present with two extensions pin the precedence: json before txt, png before jpg, wav
    // before ogg.
    Write("assets/Data/Levels.json", "[]");
    Write("assets/Data/Levels.txt", "older");
    Write("assets/Data/Notes.txt", "notes");
    Write("assets/Themes/Default-Bg.png", "png");
    Write("assets/Themes/Default-Bg.jpg", "jpg");
    Write("assets/Themes/Theme2-Bg.jpg", "jpg");
    Write("assets/Cards/AS.qoi", "qoi");
    Write("assets/Sounds/ButtonTap.ogg", "ogg");
    Write("assets/Sounds/Deal.wav", "wav");
    Write("assets/Sounds/Deal.ogg", "ogg");
    struct Case {
        const char* name;
        ResourceKind kind;
        const char* file;  // relative to the root; nothing when it must not resolve
    };
    const Case cases[] = {
        {"Data/Levels", ResourceKind::Text, "Data/Levels.json"},
        {"Data/Notes", ResourceKind::Text, "Data/Notes.txt"},
        {"Themes/Default-Bg", ResourceKind::Picture, "Themes/Default-Bg.png"},
        {"Themes/Theme2-Bg", ResourceKind::Picture, "Themes/Theme2-Bg.jpg"},
        {"Cards/AS", ResourceKind::Picture, "Cards/AS.qoi"},
        {"Sounds/ButtonTap", ResourceKind::Sound, "Sounds/ButtonTap.ogg"},
        {"Sounds/Deal", ResourceKind::Sound, "Sounds/Deal.wav"},
        {"Themes/Default-Bg", ResourceKind::Text, nullptr},
        {"Data/Levels", ResourceKind::Sound, nullptr},
        {"Data/Levels.json", ResourceKind::Text, nullptr},
        {"Data/Missing", ResourceKind::Text, nullptr},
        {"Data", ResourceKind::Text, nullptr},
    };
    ScopedLogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resolved = Resources::Resolve(c.name, c.kind);
        if (c.file) {
            EXPECT_EQ(resolved, root / c.file);
        } else {
            EXPECT_FALSE(resolved.has_value());
        }
    }
    // A name that merely finds nothing is an ordinary answer and logs nothing, unlike the refused
    // names tested below.
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ResourcesTest, LoadTextGivesTheFileOrNothing) {
    // The letter after \x9f is written as \x65 because a plain e is a hex digit and would be read
    // as part of the escape before it.
    const std::string text = "[{\"name\":\"Gr\xc3\xbc\xc3\x9f\x65 \xe2\x99\xa0\"}]\n";
    Write("assets/Data/Levels.json", text);
    // The bytes ff and fe never occur in UTF-8, so this file is found but its text is refused,
    // with a log entry.
    Write("assets/Data/Broken.json", "\"\xff\xfe\"");
    ScopedLogCapture log;
    EXPECT_EQ(Resources::LoadText("Data/Levels"), text);
    EXPECT_FALSE(Resources::LoadText("Data/Missing").has_value());
    EXPECT_TRUE(log->Entries().empty());
    EXPECT_FALSE(Resources::LoadText("Data/Broken").has_value());
    EXPECT_TRUE(log->ContainsFragment("Broken.json is not UTF-8 text"));
}

TEST_F(ResourcesTest, NamesThatWouldLeaveTheRootAreRefused) {
    // Each of these would find a file if it were looked up.
    Write("secret.json", "outside");
    Write("assets/Data/Levels.json", "inside");
    // The last name has an explicit length of 16 to keep its NUL; cut at that NUL, it would be the
    // valid name Data/Levels. The absolute path matters because joining it to a root with the path
    // operator would discard the root.
    const std::string names[] = {
        "",
        "../secret",
        "Data/../../secret",
        "Data/..",
        (folder / "secret").string(),
        "Data/./Levels",
        "./Data/Levels",
        "Data//Levels",
        "Data/Levels/",
        "Data\\Levels",
        std::string("Data/Levels\0.png", 16),
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name makes the count exact: one error from Resolve and one from
        // LoadText.
        ScopedLogCapture log;
        EXPECT_FALSE(Resources::Resolve(name, ResourceKind::Text).has_value());
        EXPECT_FALSE(Resources::LoadText(name).has_value());
        EXPECT_EQ(log->Count(LogLevel::Error), 2u);
    }
}

TEST_F(ResourcesTest, TheRootComesFromTheOptionThenTheEnvironmentThenTheApplicationFolder) {
    const fs::path application = folder / "prefix" / "bin";
    const fs::path installed = folder / "prefix" / "share" / "rummy-table" / "assets";
    fs::create_directories(application);
    Resources::SetApplicationDirectory(application);
    // This folder is never created, so the expectation below also shows that the variable is
    // followed without a check that its folder exists.
    setenv("RUMMY_ASSETS", (folder / "from-environment").c_str(), 1);

    EXPECT_EQ(Resources::AssetsRoot(), root);
    Resources::SetAssetsRoot({});
    EXPECT_EQ(Resources::AssetsRoot(), folder / "from-environment");

    // An empty variable counts as unset, so the search goes on to the folders around the
    // application. The one beside the program wins if it exists, then the installed one; with
    // neither, the answer is still the one beside the program.
    setenv("RUMMY_ASSETS", "", 1);
    EXPECT_EQ(Resources::AssetsRoot(), application / "assets");  // neither exists
    fs::create_directories(installed);
    EXPECT_EQ(Resources::AssetsRoot(), installed);
    fs::create_directories(application / "assets");
    EXPECT_EQ(Resources::AssetsRoot(), application / "assets");

    unsetenv("RUMMY_ASSETS");
    Write("prefix/bin/assets/Sounds/ButtonTap.wav", "wav");
    EXPECT_EQ(Resources::Resolve("Sounds/ButtonTap", ResourceKind::Sound),
              application / "assets" / "Sounds" / "ButtonTap.wav");
}

// Uses no fixture, so no folder is set here. It expects the test program to be named
// platform_core_tests.
TEST(ResourcesApplicationTest, TheApplicationFolderIsTheRunningProgramsFolder) {
    EXPECT_TRUE(fs::exists(Resources::ApplicationDirectory() / "platform_core_tests"));
}

}  // namespace
}  // namespace Platform
