#include "platform/sdl/picture_decoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/surface_ops.h"
#include "sdl_test_support.h"

namespace Platform::Sdl {
namespace {

using Testing::LoadAsset;

PictureDecoder::Request RequestFor(const std::string& name, bool halve) {
    return {name, Resources::Resolve(name, ResourceKind::Picture).value_or(name + ".png"), halve};
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const char*>(a.pixels) + static_cast<ptrdiff_t>(y) * a.pitch,
                        static_cast<const char*>(b.pixels) + static_cast<ptrdiff_t>(y) * b.pitch,
                        static_cast<size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

class PictureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::UseDummyDrivers(); }
};

// Whether it waited in the background, was urgent, or was decoded by the thread that took it, a
// picture comes out as the file reads, with its halved copy when asked for (a felt gets none); a
// file that cannot be read comes out with the reason, and a name never queued does not come out.
TEST_F(PictureDecoderTest, PicturesComeOutAsTheirFilesRead) {
    struct Case {
        const char* name;
        bool halve;
        PictureDecoder::Priority priority;
        bool readable;
    };
    const Case cases[] = {
        {"Cards/7C", true, PictureDecoder::Priority::Background, true},
        {"Cards/QH", false, PictureDecoder::Priority::Background, true},
        {"Themes/Theme3-Bg", true, PictureDecoder::Priority::Urgent, true},
        {"UI/Panel", true, PictureDecoder::Priority::Urgent, true},
        {"Cards/NoSuchCard", false, PictureDecoder::Priority::Background, false},
    };
    for (const unsigned workers : {0u, 3u}) {
        SCOPED_TRACE(workers);
        PictureDecoder decoder(workers);
        std::vector<std::string> names;
        for (const Case& c : cases) {
            decoder.Queue({RequestFor(c.name, c.halve)}, c.priority);
            names.push_back(c.name);
        }
        names.push_back("Cards/AS");  // never queued
        const std::vector<DecodedPicture> results = decoder.Take(names);
        ASSERT_EQ(results.size(), std::size(cases));
        for (size_t i = 0; i < results.size(); ++i) {
            const Case& c = cases[i];
            const DecodedPicture& result = results[i];
            SCOPED_TRACE(c.name);
            EXPECT_EQ(result.name, c.name);
            EXPECT_FALSE(decoder.Has(c.name));
            if (!c.readable) {
                EXPECT_EQ(result.surface, nullptr);
                EXPECT_FALSE(result.error.empty());
                continue;
            }
            const SurfacePtr expected = LoadAsset(c.name);
            ASSERT_NE(expected, nullptr);
            ASSERT_NE(result.surface, nullptr) << result.error;
            EXPECT_TRUE(SamePixels(*result.surface, *expected));
            const SDL_Rect core = OpaqueCore(*expected);
            EXPECT_TRUE(SDL_RectEquals(&result.opaqueCore, &core));
            if (c.halve && expected->w <= kLargestHalved) {
                ASSERT_NE(result.half, nullptr);
                EXPECT_TRUE(SamePixels(*result.half, *Halve(*expected)));
            } else {
                EXPECT_EQ(result.half, nullptr);
            }
        }
    }
}

// A felt file that is empty, not a JPEG, or cut off in its header or its picture comes out with the
// reason; nothing is drawn from it and nothing leaks.
TEST_F(PictureDecoderTest, BrokenJpegFilesComeOutWithTheirReason) {
    const std::optional<std::filesystem::path> felt =
        Resources::Resolve("Themes/Default-Bg", ResourceKind::Picture);
    ASSERT_TRUE(felt.has_value());
    std::ifstream whole(*felt, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole),
                            std::istreambuf_iterator<char>()};
    const std::filesystem::path broken = std::filesystem::path(testing::TempDir()) /
                                         ("broken-felt-" + std::to_string(getpid()) + ".jpg");
    for (const std::string& content :
         {std::string(), std::string("not a picture at all"), bytes.substr(0, 200)}) {
        std::ofstream(broken, std::ios::binary | std::ios::trunc) << content;
        const DecodedPicture picture = DecodePicture("Themes/Broken", broken, false);
        EXPECT_EQ(picture.surface, nullptr) << content.size() << " bytes";
        EXPECT_FALSE(picture.error.empty()) << content.size() << " bytes";
    }
    std::filesystem::remove(broken);
    const DecodedPicture missing =
        DecodePicture("Themes/Missing", broken.parent_path() / "no-such-felt.jpg", false);
    EXPECT_EQ(missing.surface, nullptr);
    EXPECT_FALSE(missing.error.empty());
}

// A frame that needs one picture gets it without decoding, or waiting for, those queued before
// it; the rest stay queued until asked for, in any order.
TEST_F(PictureDecoderTest, TakingDecodesOnlyWhatIsAskedFor) {
    PictureDecoder decoder(0);  // no workers: only taking decodes
    std::vector<std::string> names;
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
        names.push_back(std::string("Cards/") + rank + "D");
    }
    std::vector<PictureDecoder::Request> requests;
    for (const std::string& name : names) {
        requests.push_back(RequestFor(name, true));
    }
    decoder.Queue(requests, PictureDecoder::Priority::Background);
    decoder.Queue(requests, PictureDecoder::Priority::Urgent);  // already there: nothing changes
    EXPECT_EQ(decoder.Waiting(), names.size());

    const std::vector<DecodedPicture> last =
        decoder.Take(std::span<const std::string>(&names.back(), 1));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NE(last[0].surface, nullptr);
    EXPECT_EQ(decoder.Waiting(), names.size() - 1);
    EXPECT_TRUE(decoder.Has(names.front()));
    EXPECT_FALSE(decoder.Has(names.back()));

    // The rest in reverse, each asked for twice.
    std::vector<std::string> rest(names.rbegin() + 1, names.rend());
    rest.insert(rest.end(), rest.begin(), rest.end());
    const std::vector<DecodedPicture> others = decoder.Take(rest);
    ASSERT_EQ(others.size(), names.size() - 1);
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(others[i].name, rest[i]);
        EXPECT_NE(others[i].surface, nullptr) << rest[i];
    }
    EXPECT_EQ(decoder.Waiting(), 0u);

    // Going with pictures still queued, and in the workers' hands, leaves nothing behind.
    PictureDecoder busy(4);
    busy.Queue(requests, PictureDecoder::Priority::Background);
}

}  // namespace
}  // namespace Platform::Sdl
