// Runs the asset generator into a temporary folder and checks what the game relies on: every
// resource it loads by name exists with the size the views expect, cards print their suit's ink
// in the corner indices, jokers are told apart by colour, nine-slice borders fit their sprites,
// sounds are playable 16-bit mono PCM that neither clip nor click, the felts keep their theme's
// colour through JPEG, and the output does not depend on how many threads rendered it.

#include <cairo.h>
#include <gtest/gtest.h>
// jpeglib.h needs the standard types declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the command could not be started or did not exit by itself, a value
// that no real exit code (0 to 255) can take.
struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the generator through the shell and waits for its end. The arguments go into the command
// line as they are, so callers wrap each path with Quoted first.
RunResult RunGenerator(const std::string& arguments) {
    // popen hands over standard output only; 2>&1 joins the error messages to it, which
    // MistakesFailWithAReason searches and SetUp prints.
    const std::string command = std::string("'") + ASSETGEN_PATH + "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again. Reading to the end before pclose also keeps the generator from stalling on a full
    // pipe.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked. A
    // run ended by a signal has no exit code and reports -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// Single quotes keep spaces and shell characters in a path literal. The path must not contain a
// single quote, which would end the quoting.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The process id keeps test programs running at the same time out of each other's folders.
// Leftovers are removed but the folder is not created: a caller that needs it to exist, as
// MistakesFailWithAReason does, creates it.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    return folder;
}

// Binary mode and a plain buffer copy keep every byte as stored. A file that cannot be opened
// gives an empty string, which the picture readers turn into an error surface through their size
// checks.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A decoded picture with straight (not premultiplied) colours.
struct Pixel {
    // Each value runs from 0 to 255; int lets the tests subtract and add channels without
    // wrapping.
    int r, g, b, a;
};

// The JPEG file as an opaque cairo picture; a surface in an error state when it cannot be read
// (libjpeg's own error handler ends the test program on a broken file, which fails the test too).
cairo_surface_t* ReadJpeg(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    // An empty or tiny file is turned away before libjpeg sees it, so the test fails with the
    // picture's name instead of the whole program ending.
    if (bytes.size() < 4) {
        // cairo answers an invalid format with a surface in an error state, not a null pointer, so
        // Picture can ask its status and destroy it like any other.
        return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    }
    jpeg_decompress_struct codec{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the decompressor is created, because creating it
    // already reports failures through this pointer.
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    // libjpeg reads straight from this buffer, so bytes has to live until decompression is
    // finished.
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&codec, TRUE);
    // Reading the header fills in default settings and starting the decompression fixes them, so
    // the RGB choice only works between the two calls.
    codec.out_color_space = JCS_RGB;
    jpeg_start_decompress(&codec);
    // The output size is known only once decompression has started.
    const auto width = static_cast<int>(codec.output_width);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width,
                                                          static_cast<int>(codec.output_height));
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    while (codec.output_scanline < codec.output_height) {
        // The row's address is taken before the read, because jpeg_read_scanlines moves
        // output_scanline on by one. The stride is used because cairo may make rows longer than
        // width * 4 bytes.
        auto* out = reinterpret_cast<uint32_t*>(data + codec.output_scanline * stride);
        unsigned char* in = row.data();
        jpeg_read_scanlines(&codec, &in, 1);
        for (int x = 0; x < width; ++x) {
            // cairo keeps a pixel as one 32-bit word with alpha on top: (87, 109, 54) becomes
            // 0xff576d36. With full alpha, premultiplied and straight colours are the same, so
            // nothing needs scaling.
            out[x] = 0xff000000u | uint32_t{row[3 * x]} << 16 | uint32_t{row[3 * x + 1]} << 8 |
                     row[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    // cairo has to be told that its pixels were written directly, or it may go on using what it
    // cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The QOI file as a cairo picture (premultiplied, as cairo keeps its pixels), decoded as the
// format's description says; a surface in an error state when the file is not QOI.
cairo_surface_t* ReadQoi(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    const auto byte = [&bytes](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    // Joins four bytes, highest first: 00 00 01 40 gives 320. Widening to uint32_t before the
    // shift keeps a high top byte from reaching a sign bit.
    const auto bigEndian = [&byte](size_t at) {
        return static_cast<int>(uint32_t{byte(at)} << 24 | uint32_t{byte(at + 1)} << 16 |
                                uint32_t{byte(at + 2)} << 8 | byte(at + 3));
    };
    // The header holds the four-letter mark, width and height at 4 and 8, then two bytes for
    // channels and colour space that are not needed here. The 8 added below is the end marker, so
    // later subtractions of 8 cannot wrap.
    constexpr size_t kHeader = 14;
    if (bytes.size() < kHeader + 8 || bytes.compare(0, 4, "qoif") != 0) {
        return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    }
    const int width = bigEndian(4);
    const int height = bigEndian(8);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The table of earlier pixels starts at zero and the previous pixel at opaque black. The
    // encoder starts from the same state, so other values here would shift the colours that
    // follow.
    std::array<std::array<uint8_t, 4>, 64> seen{};
    std::array<uint8_t, 4> pixel = {0, 0, 0, 255};
    size_t at = kHeader;
    int run = 0;
    // Each pass writes one pixel: the next of a run, the result of a new chunk, or, once the data
    // has ended, the last pixel again.
    for (int i = 0; i < width * height; ++i) {
        if (run > 0) {
            --run;
        } else if (at < bytes.size() - 8) {
            // A chunk starts before the end marker and reads at most four bytes after its tag, so
            // even a chunk cut short stays inside the string.
            const uint8_t tag = byte(at++);
            // These two full-byte tags come first because their top bits are 11, like a run's.
            // 0xff carries four channels; 0xfe carries three and keeps the previous alpha.
            if (tag == 0xfe || tag == 0xff) {
                for (size_t c = 0; c < (tag == 0xff ? 4u : 3u); ++c) {
                    pixel[c] = byte(at++);
                }
            } else if ((tag & 0xc0) == 0x00) {
                // The top two bits are zero here, so the tag itself is the index, 0 to 63.
                pixel = seen[tag];
            } else if ((tag & 0xc0) == 0x40) {
                // Each channel changes by -2 to 1, stored with 2 added. Tag 0x74 holds 3, 1 and 0,
                // so red goes up 1, green down 1 and blue down 2; the cast wraps the result round
                // at 256.
                pixel[0] = static_cast<uint8_t>(pixel[0] + ((tag >> 4) & 3) - 2);
                pixel[1] = static_cast<uint8_t>(pixel[1] + ((tag >> 2) & 3) - 2);
                pixel[2] = static_cast<uint8_t>(pixel[2] + (tag & 3) - 2);
            } else if ((tag & 0xc0) == 0x80) {
                // Green changes by -32 to 31, and red and blue are stored relative to that change.
                // Tag 0xa5 followed by 0xa6 gives green +5, red 5 + 2 = +7 and blue 5 - 2 = +3.
                const int green = (tag & 0x3f) - 32;
                const uint8_t next = byte(at++);
                pixel[0] = static_cast<uint8_t>(pixel[0] + green + ((next >> 4) & 0xf) - 8);
                pixel[1] = static_cast<uint8_t>(pixel[1] + green);
                pixel[2] = static_cast<uint8_t>(pixel[2] + green + (next & 0xf) - 8);
            } else {
                // The stored length is one less than the run, and this pass already writes its
                // first pixel. So 0xc4 means five pixels: this one and four more.
                run = tag & 0x3f;
            }
            // Remembers the pixel in the slot that later index tags refer to. Opaque black, for
            // example, goes to 255 * 11 % 64 = 53.
            seen[(pixel[0] * 3 + pixel[1] * 5 + pixel[2] * 7 + pixel[3] * 11) % 64] = pixel;
        }
        const uint32_t a = pixel[3];
        // Adding 127 rounds to the nearest value: channel 200 at alpha 128 becomes 25727 / 255 =
        // 100.
        const auto premultiplied = [a](uint32_t channel) { return (channel * a + 127) / 255; };
        const uint32_t value = a << 24 | premultiplied(pixel[0]) << 16 |
                               premultiplied(pixel[1]) << 8 | premultiplied(pixel[2]);
        std::memcpy(data + static_cast<ptrdiff_t>(i / width) * stride + (i % width) * 4, &value, 4);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Whichever reader is chosen by the extension, a failed read comes back as a surface in an error
// state, never as null, and Picture::Ok relies on that.
cairo_surface_t* ReadPicture(const fs::path& path) {
    if (path.extension() == ".jpg") {
        return ReadJpeg(path);
    }
    if (path.extension() == ".qoi") {
        return ReadQoi(path);
    }
    return cairo_image_surface_create_from_png(path.c_str());
}

// Owns one decoded surface and releases it at the end of its life. It can be moved but not copied,
// which is enough for Load to return it by value. Check Ok before At, since a failed surface has
// no pixels to read.
class Picture {
public:
    explicit Picture(const fs::path& path) : surface(ReadPicture(path), cairo_surface_destroy) {}

    bool Ok() const { return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface.get()); }
    int Height() const { return cairo_image_surface_get_height(surface.get()); }

    // Undoes the premultiplication. The coordinates are not checked, so they must lie inside the
    // picture.
    Pixel At(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        uint32_t value;
        std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&value));
        const int a = static_cast<int>(value >> 24);
        // The division drops the fraction, so a half-transparent colour may come back slightly
        // lower: 200 at alpha 128 is stored as 100 and returns as 25500 / 128 = 199. A fully
        // transparent pixel has no colour left and gives 0, which also avoids dividing by zero.
        auto straight = [a](uint32_t channel) {
            return a == 0 ? 0 : static_cast<int>(channel * 255 / static_cast<uint32_t>(a));
        };
        return Pixel{straight((value >> 16) & 0xff), straight((value >> 8) & 0xff),
                     straight(value & 0xff), a};
    }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface;
};

// The limits for red and dark ink leave a wide gap, so no pixel counts as both, and a smoothed
// edge such as (220, 140, 140) counts as neither.
bool IsRedInk(const Pixel& p) {
    return p.a > 200 && p.r > 150 && p.g < 90 && p.b < 100;
}
bool IsDarkInk(const Pixel& p) {
    return p.a > 200 && p.r < 70 && p.g < 70 && p.b < 70;
}

struct InkCount {
    int red = 0;
    int dark = 0;
};

// The right and bottom limits are exclusive, so x0 = 8 and x1 = 70 cover 62 columns.
InkCount CountInk(const Picture& picture, int x0, int y0, int x1, int y1) {
    InkCount count;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Pixel p = picture.At(x, y);
            count.red += IsRedInk(p) ? 1 : 0;
            count.dark += IsDarkInk(p) ? 1 : 0;
        }
    }
    return count;
}

// Reads up to four bytes with the lowest first, as WAV stores its numbers: 44 AC 00 00 gives
// 0xAC44 = 44100. The unsigned cast stops bytes of 0x80 and above from filling the upper bits with
// ones.
uint32_t Le(const std::string& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

const std::array<std::string, 13> kRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                            "8", "9", "10", "J", "Q", "K"};
const std::array<std::string, 4> kSuitLetters = {"C", "D", "S", "H"};
const std::array<std::string, 3> kThemes = {"Default", "Theme2", "Theme3"};
const std::array<std::string, 15> kSoundFiles = {"ButtonTap",
                                                 "CardFlip",
                                                 "CardSlide",
                                                 "DealingCards",
                                                 "Lost",
                                                 "PieceMove",
                                                 "SndGin",
                                                 "SndKnock",
                                                 "SndPlayerPass",
                                                 "Won",
                                                 "magic_flourish_05",
                                                 "CoinShower",
                                                 "DominoAlert",
                                                 "SlotPresent",
                                                 "SlotSpinningTriggerOnSpinTap"};

// The generator runs once for the whole suite, and the tests share its folder, result and parsed
// manifest. They must only read these, or the outcome would depend on the order of the tests.
class AssetgenTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new fs::path(FreshFolder("assetgen"));
        run = new RunResult(
            RunGenerator("--out " + Quoted(*out) + " --font-dir " + Quoted(ASSETGEN_FONT_DIR)));
        std::ifstream file(*out / "manifest.txt");
        manifest = new std::map<std::string, std::string>();
        // Each line is a file name, a space and the details, which stay unparsed until
        // ManifestDescribesTheFilesItLists. A line without a space becomes a name with empty
        // details.
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            const size_t space = line.find(' ');
            (*manifest)[line.substr(0, space)] =
                space == std::string::npos ? "" : line.substr(space + 1);
        }
    }
    static void TearDownTestSuite() {
        fs::remove_all(*out);
        delete out;
        delete run;
        delete manifest;
    }
    // A fatal failure in SetUp makes gtest skip the test's body, so after a failed run each test
    // shows the generator's own output instead of a row of missing files.
    void SetUp() override { ASSERT_EQ(run->status, 0) << run->output; }

    static Picture Load(const std::string& relative) { return Picture(*out / relative); }

    static fs::path* out;
    static RunResult* run;
    static std::map<std::string, std::string>* manifest;
};

fs::path* AssetgenTest::out = nullptr;
RunResult* AssetgenTest::run = nullptr;
std::map<std::string, std::string>* AssetgenTest::manifest = nullptr;

TEST_F(AssetgenTest, EveryResourceTheGameLoadsByNameExists) {
    std::vector<std::string> expected;
    for (const std::string& suit : kSuitLetters) {
        for (const std::string& rank : kRanks) {
            expected.push_back("Cards/" + rank + suit + ".qoi");
        }
        // Playing cards share one shadow per suit, named by the full word: C leads to
        // Cards/Shadow-Clubs.qoi. The jokers below have one shadow each.
        expected.push_back("Cards/Shadow-" +
                           std::map<std::string, std::string>{
                               {"C", "Clubs"}, {"D", "Diamonds"}, {"S", "Spades"}, {"H", "Hearts"}}
                               .at(suit) +
                           ".qoi");
    }
    for (int joker = 0; joker <= 4; ++joker) {
        expected.push_back("Cards/" + std::to_string(joker) + "J.qoi");
        expected.push_back("Cards/Shadow-" + std::to_string(joker) + "J.qoi");
    }
    for (int group = 1; group <= 4; ++group) {
        expected.push_back("Cards/Group" + std::to_string(group) + ".qoi");
    }
    for (const std::string& theme : kThemes) {
        expected.push_back("Cards/Back-" + theme + ".qoi");
        expected.push_back("Themes/" + theme + "-Bg.jpg");
    }
    for (const std::string& sound : kSoundFiles) {
        expected.push_back("Sounds/" + sound + ".wav");
    }
    for (const char* name :
         {"Player/LoadingCameo.png", "Player/OfflineCameoTimer.png", "Player/ConnectionLost.png",
          "Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"}) {
        expected.push_back(name);
    }
    // Both the disk and the manifest are checked, since a file could be written without being
    // listed.
    for (const std::string& name : expected) {
        EXPECT_TRUE(fs::is_regular_file(*out / name)) << name;
        EXPECT_TRUE(manifest->contains(name)) << name << " is not in the manifest";
    }
}

TEST_F(AssetgenTest, ManifestDescribesTheFilesItLists) {
    // Without this, an empty manifest would pass the loop below unchecked. The limit also lies
    // above the 96 names that EveryResourceTheGameLoadsByNameExists asks for.
    ASSERT_GT(manifest->size(), 100u);
    for (const auto& [name, details] : *manifest) {
        ASSERT_TRUE(fs::is_regular_file(*out / name)) << name;
        // Sounds and fonts have no pixel size to compare.
        if (!name.ends_with(".png") && !name.ends_with(".jpg") && !name.ends_with(".qoi")) {
            continue;
        }
        const Picture picture = Load(name);
        ASSERT_TRUE(picture.Ok()) << name;
        std::istringstream fields(details);
        std::string size;
        fields >> size;
        EXPECT_EQ(size, std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()))
            << name;
        // After the size come notes, and each known one takes its own numbers from the stream:
        // four borders for 9slice, one margin for pad. Any other word is passed over.
        for (std::string note; fields >> note;) {
            if (note == "9slice") {
                int left = 0, top = 0, right = 0, bottom = 0;
                ASSERT_TRUE(fields >> left >> top >> right >> bottom) << name;
                // Stretching needs a centre strip of at least one pixel each way.
                EXPECT_LT(left + right, picture.Width()) << name;
                EXPECT_LT(top + bottom, picture.Height()) << name;
                EXPECT_GT(std::min({left, top, right, bottom}), 0) << name;
            } else if (note == "pad") {
                int pad = 0;
                ASSERT_TRUE(fields >> pad) << name;
                EXPECT_GT(pad, 0) << name;
                // The margin lies on both sides, so twice its width must still leave some picture
                // in the shorter direction.
                EXPECT_LT(2 * pad, std::min(picture.Width(), picture.Height())) << name;
            }
        }
    }
}

TEST_F(AssetgenTest, PicturesHaveTheSizesTheViewsLayOut) {
    struct Case {
        std::string name;
        int width, height;
    };
    // The shadows are 32 pixels wider and taller than the 320x448 cards.
    std::vector<Case> cases = {
        {"Themes/Default-Bg.jpg", 1920, 1080}, {"Themes/Theme2-Bg.jpg", 1920, 1080},
        {"Themes/Theme3-Bg.jpg", 1920, 1080},  {"Cards/Shadow-Hearts.qoi", 352, 480},
        {"Cards/Shadow-4J.qoi", 352, 480},     {"Cards/Front.qoi", 320, 448},
        {"Cards/Group4.qoi", 320, 448}};
    for (const std::string& suit : kSuitLetters) {
        for (const std::string& rank : kRanks) {
            cases.push_back({"Cards/" + rank + suit + ".qoi", 320, 448});
        }
    }
    for (const std::string& theme : kThemes) {
        cases.push_back({"Cards/Back-" + theme + ".qoi", 320, 448});
    }
    for (const Case& c : cases) {
        const Picture picture = Load(c.name);
        ASSERT_TRUE(picture.Ok()) << c.name;
        EXPECT_EQ(picture.Width(), c.width) << c.name;
        EXPECT_EQ(picture.Height(), c.height) << c.name;
    }
}

TEST_F(AssetgenTest, CornerIndicesPrintTheSuitsInk) {
    // Both corners: the top-left one, and the bottom-right one turned half round.
    for (const std::string& suit : kSuitLetters) {
        const bool red = suit == "H" || suit == "D";
        for (const char* rank : {"A", "7", "10", "J", "Q", "K"}) {
            const std::string name = "Cards/" + std::string(rank) + suit + ".qoi";
            const Picture card = Load(name);
            ASSERT_TRUE(card.Ok()) << name;
            // The second window is the first one turned half round: x from 250 to 312 and y from
            // 312 to 434. Each covers 62 * 122 = 7564 pixels, so the 400 asked for below is about
            // a twentieth of it.
            const InkCount corners[2] = {CountInk(card, 8, 14, 70, 136),
                                         CountInk(card, 320 - 70, 448 - 136, 320 - 8, 448 - 14)};
            for (const InkCount& ink : corners) {
                EXPECT_GT(red ? ink.red : ink.dark, 400) << name;
                // Not one pixel of the other ink is allowed, so a suit printed in the wrong colour
                // fails even if some right ink is present.
                EXPECT_EQ(red ? ink.dark : ink.red, 0) << name;
            }
        }
    }
}

TEST_F(AssetgenTest, FeltsKeepTheirThemesColourUnderTheLamp) {
    // The table colour of each theme, lit 1.42 times at the middle of the table and darker at the
    // edges: a JPEG with its channels in the wrong order or coarse colour would miss both.
    struct Case {
        const char* theme;
        Pixel middle;
    };
    for (const Case& c : {Case{"Default", {87, 109, 54, 255}}, Case{"Theme2", {109, 81, 102, 255}},
                          Case{"Theme3", {126, 64, 0, 255}}}) {
        const std::string name = "Themes/" + std::string(c.theme) + "-Bg.jpg";
        const Picture felt = Load(name);
        ASSERT_TRUE(felt.Ok()) << name;
        // The mean of 64 * 64 = 4096 pixels evens out the grain that a single pixel would show.
        const auto mean = [&felt](int x0, int y0) {
            double r = 0, g = 0, b = 0;
            constexpr int kSide = 64;
            for (int y = y0; y < y0 + kSide; ++y) {
                for (int x = x0; x < x0 + kSide; ++x) {
                    const Pixel p = felt.At(x, y);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            }
            constexpr double kCount = kSide * kSide;
            return std::array<double, 3>{r / kCount, g / kCount, b / kCount};
        };
        const std::array<double, 3> middle = mean(960 - 32, 540 - 32);
        const std::array<double, 3> corner = mean(0, 0);
        const int expected[3] = {c.middle.r, c.middle.g, c.middle.b};
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(middle[channel], expected[channel], 4) << name << " channel " << channel;
            // The added 1 is for channels that are zero, like Theme3's blue, where a corner of 0
            // could never be below 0.6 * 0. For Default's red the limit is about 0.6 * 87 + 1 =
            // 53.
            EXPECT_LT(corner[channel], 0.6 * middle[channel] + 1) << name << " channel " << channel;
        }
    }
}

TEST_F(AssetgenTest, CardsHaveRoundedCornersAndOpaquePaper) {
    for (const char* name : {"Cards/AS.qoi", "Cards/KH.qoi", "Cards/0J.qoi",
                             "Cards/Back-Theme3.qoi", "Cards/Front.qoi"}) {
        const Picture card = Load(name);
        ASSERT_TRUE(card.Ok()) << name;
        // These are the four outermost pixels of a 320x448 card; the points below lie at the
        // centre and close to the edges but away from the rounding.
        for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 447}, {319, 447}}) {
            EXPECT_EQ(card.At(x, y).a, 0) << name << " corner " << x << "," << y;
        }
        for (auto [x, y] : {std::pair{160, 224}, {30, 224}, {160, 6}, {290, 440}}) {
            EXPECT_EQ(card.At(x, y).a, 255) << name << " at " << x << "," << y;
        }
    }
}

TEST_F(AssetgenTest, JokersAreToldApartByColour) {
    // The hue of each joker's strongly coloured pixels, in degrees.
    std::vector<double> hues;
    for (int joker = 0; joker <= 4; ++joker) {
        const Picture card = Load("Cards/" + std::to_string(joker) + "J.qoi");
        ASSERT_TRUE(card.Ok());
        // Hues lie on a circle, so they are averaged as unit vectors: 359 and 1 degrees give 0,
        // where a plain mean would give 180.
        double x = 0, y = 0;
        for (int py = 0; py < card.Height(); py += 2) {
            for (int px = 0; px < card.Width(); px += 2) {
                const Pixel p = card.At(px, py);
                const int high = std::max({p.r, p.g, p.b});
                const int low = std::min({p.r, p.g, p.b});
                // Skips transparent, very dark and greyish pixels, whose hue says little. (200,
                // 120, 110) is left out because its spread of 90 is under half of 200; (200, 90,
                // 90) with 110 counts.
                if (p.a < 250 || high < 80 || high - low < 0.5 * high) {
                    continue;
                }
                // Puts pure red at 0 degrees and pure green at 120 without splitting the circle
                // into cases.
                const double hue = std::atan2(std::sqrt(3.0) * (p.g - p.b), 2.0 * p.r - p.g - p.b);
                x += std::cos(hue);
                y += std::sin(hue);
            }
        }
        hues.push_back(std::atan2(y, x) * 180 / std::numbers::pi);
    }
    for (size_t a = 0; a < hues.size(); ++a) {
        for (size_t b = a + 1; b < hues.size(); ++b) {
            // Takes the shorter way round the circle: 175 and -175 differ by 350, which the
            // remainder turns into -10, so they count as 10 apart.
            const double apart = std::abs(std::remainder(hues[a] - hues[b], 360.0));
            EXPECT_GT(apart, 20) << "jokers " << a << " and " << b;
        }
    }
}

TEST_F(AssetgenTest, SoundsArePlayableMonoPcmThatNeitherClipNorClick) {
    for (const std::string& sound : kSoundFiles) {
        const std::string name = "Sounds/" + sound + ".wav";
        const std::string bytes = ReadBytes(*out / name);
        // 44 bytes is the header these fixed offsets describe. A shorter file stops the test here,
        // before the reads below could run past its end.
        ASSERT_GE(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        // RIFF counts everything after its own first 8 bytes.
        EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8) << name;
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << name;
        EXPECT_EQ(Le(bytes, 20, 2), 1u) << name << ": not PCM";
        EXPECT_EQ(Le(bytes, 22, 2), 1u) << name << ": not mono";
        EXPECT_EQ(Le(bytes, 24, 4), 44100u) << name;
        EXPECT_EQ(Le(bytes, 34, 2), 16u) << name;
        ASSERT_EQ(bytes.substr(36, 4), "data") << name;
        const uint32_t dataBytes = Le(bytes, 40, 4);
        ASSERT_EQ(dataBytes, bytes.size() - 44) << name;
        const size_t samples = dataBytes / 2;
        EXPECT_GT(samples, 0u) << name;
        EXPECT_LT(samples, 2u * 44100) << name << " is 2 s or longer";
        int peak = 0;
        for (size_t i = 0; i < samples; ++i) {
            // The sample is widened to int before abs, so -32768 gives 32768 without overflow and
            // fails the full-scale check below.
            peak = std::max(peak, std::abs(static_cast<int16_t>(Le(bytes, 44 + 2 * i, 2))));
        }
        EXPECT_LT(peak, 32767) << name << " reaches full scale";
        EXPECT_GT(peak, 32767 / 4) << name << " is barely audible";
        const auto first = static_cast<int16_t>(Le(bytes, 44, 2));
        const auto last = static_cast<int16_t>(Le(bytes, 44 + 2 * (samples - 1), 2));
        // A sound that starts or ends far from silence makes the speaker jump. 200 is about 0.6
        // percent of full scale.
        EXPECT_LT(std::abs(first), 200) << name << " starts with a click";
        EXPECT_LT(std::abs(last), 200) << name << " ends with a click";
    }
}

TEST_F(AssetgenTest, OutputDoesNotDependOnTheThreadCount) {
    const fs::path again = FreshFolder("assetgen-two-threads");
    const RunResult second = RunGenerator("--out " + Quoted(again) + " --font-dir " +
                                          Quoted(ASSETGEN_FONT_DIR) + " --jobs 2");
    ASSERT_EQ(second.status, 0) << second.output;
    // With equal manifests both runs list the same names, so going through the first run's list
    // below covers the second's as well.
    EXPECT_EQ(ReadBytes(again / "manifest.txt"), ReadBytes(*out / "manifest.txt"));
    for (const auto& [name, details] : *manifest) {
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files when they
        // differ.
        EXPECT_TRUE(ReadBytes(again / name) == ReadBytes(*out / name)) << name << " differs";
    }
    fs::remove_all(again);
}

// Stands outside the AssetgenTest fixture because it needs none of the shared output, only runs
// that fail.
TEST(AssetgenCommandLine, MistakesFailWithAReason) {
    const fs::path folder = FreshFolder("assetgen-bad");
    fs::create_directories(folder);
    // A plain file used as a parent makes creating the output folder fail whatever rights the user
    // has, which a write-protected folder would not do for root.
    const fs::path file = folder / "not-a-folder";
    std::ofstream(file) << "x";
    const std::string fonts = " --font-dir " + Quoted(ASSETGEN_FONT_DIR);
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // In these cases status 2 goes with a wrong command line and status 1 with a correct one that
    // fails on the files it names. The fonts text starts with a space so that it can follow
    // another option directly.
    const Case cases[] = {
        {fonts, 2, "--out and --font-dir are required"},
        {"--out " + Quoted(folder / "a") + fonts + " --colour", 2, "unknown option --colour"},
        {"--out " + Quoted(folder / "a") + fonts + " --jobs 0", 2, "--jobs wants a number"},
        {"--out " + Quoted(folder / "a") + " --font-dir " + Quoted(folder), 1,
         "DejaVuSans.ttf not found"},
        {"--out " + Quoted(file / "sub") + fonts, 1, "cannot create the output folder"},
    };
    for (const Case& c : cases) {
        const RunResult result = RunGenerator(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                    << result.output;
    }
    // Three of the runs above were given this folder, and none may leave a manifest that would
    // make a failed run look complete.
    EXPECT_FALSE(fs::exists(folder / "a" / "manifest.txt"));
    fs::remove_all(folder);
}

}  // namespace
