/*
 * Encodes a canvas as QOI bytes in memory, then writes them out in one call. Encode walks the
 * pixels row by row, turns each into straight colour and picks a chunk for it by comparing it with
 * the pixel before and with a table of 64 earlier colours. A decoder rebuilds the same previous
 * pixel and table while reading, so their starting values and the order of updates must stay in
 * step with the format.
 */
#include "qoi_writer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace AssetGen {
namespace {

// The format's operations (the tag of each chunk).
constexpr uint8_t kIndex = 0x00;  // 6-bit index into the table of seen pixels
constexpr uint8_t kDiff = 0x40;   // small differences of r, g and b, 2 bits each
constexpr uint8_t kLuma = 0x80;   // a green difference and r, b relative to it
constexpr uint8_t kRun = 0xc0;    // the previous pixel repeated 1 to 62 times
constexpr uint8_t kRgb = 0xfe;
constexpr uint8_t kRgba = 0xff;
// A run is stored as its length minus 1, so lengths 63 and 64 would produce 0xfe and 0xff, the
// tags of the two literal chunks.
constexpr int kLongestRun = 62;
constexpr std::array<uint8_t, 8> kEnd = {0, 0, 0, 0, 0, 0, 0, 1};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
    // Decoders compute the same slot, so the factors are fixed by the format. Opaque black gives
    // 255 * 11 = 2805, and 2805 % 64 is slot 53.
    int Hash() const { return (r * 3 + g * 5 + b * 7 + a * 11) % 64; }
};

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// cairo's premultiplied pixel as straight colour, rounded as its PNG writer rounds.
Rgba Straight(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    // No colour can be recovered here, and the division below would be by zero.
    if (alpha == 0) {
        return {0, 0, 0, 0};
    }
    // Adding half of alpha rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128.
    const auto channel = [alpha](uint32_t value) {
        return static_cast<uint8_t>((value * 255 + alpha / 2) / alpha);
    };
    return {channel((pixel >> 16) & 0xff), channel((pixel >> 8) & 0xff), channel(pixel & 0xff),
            static_cast<uint8_t>(alpha)};
}

std::vector<uint8_t> Encode(const Canvas& canvas) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    std::vector<uint8_t> out = {'q', 'o', 'i', 'f'};
    PutBigEndian(out, static_cast<uint32_t>(width));
    PutBigEndian(out, static_cast<uint32_t>(height));
    out.push_back(4);  // channels: RGBA
    out.push_back(0);  // sRGB with linear alpha
    std::array<Rgba, 64> seen{};
    seen.fill(Rgba{0, 0, 0, 0});
    Rgba previous;
    int run = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            // Rows lie stride bytes apart, which can be more than width * 4.
            std::memcpy(&pixel, data + static_cast<ptrdiff_t>(y) * stride + x * 4, 4);
            const Rgba current = Straight(pixel);
            if (current == previous) {
                if (++run == kLongestRun) {
                    out.push_back(static_cast<uint8_t>(kRun | (run - 1)));
                    run = 0;
                }
                continue;
            }
            // The pending run must go out before the chunk of the pixel that ended it. Runs may
            // span rows, since nothing resets the count at a row's end.
            if (run > 0) {
                out.push_back(static_cast<uint8_t>(kRun | (run - 1)));
                run = 0;
            }
            const int hash = current.Hash();
            if (seen[static_cast<size_t>(hash)] == current) {
                out.push_back(static_cast<uint8_t>(kIndex | hash));
            } else {
                seen[static_cast<size_t>(hash)] = current;
                // Differences wrap at 8 bits, as the decoder's additions do: going from 255 to 0
                // is -255, which becomes 1 and still fits the smallest form.
                const auto dr = static_cast<int8_t>(current.r - previous.r);
                const auto dg = static_cast<int8_t>(current.g - previous.g);
                const auto db = static_cast<int8_t>(current.b - previous.b);
                const int drg = dr - dg;
                const int dbg = db - dg;
                // The shorter forms below carry no alpha; the decoder keeps the previous one.
                if (current.a != previous.a) {
                    out.insert(out.end(), {kRgba, current.r, current.g, current.b, current.a});
                } else if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out.push_back(
                        static_cast<uint8_t>(kDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 &&
                           dbg <= 7) {
                    // Differences of 5, 6 and 4 in r, g and b give drg = -1 and dbg = -2, stored
                    // as 0xa6 and 0x76.
                    out.push_back(static_cast<uint8_t>(kLuma | (dg + 32)));
                    out.push_back(static_cast<uint8_t>((drg + 8) << 4 | (dbg + 8)));
                } else {
                    out.insert(out.end(), {kRgb, current.r, current.g, current.b});
                }
            }
            previous = current;
        }
    }
    if (run > 0) {
        out.push_back(static_cast<uint8_t>(kRun | (run - 1)));
    }
    out.insert(out.end(), kEnd.begin(), kEnd.end());
    return out;
}

}  // namespace

bool WriteQoi(const std::filesystem::path& path, const Canvas& canvas, std::string& error) {
    error.clear();
    canvas.Flush();
    const std::vector<uint8_t> bytes = Encode(canvas);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "the file could not be written";
    }
    return error.empty();
}

}  // namespace AssetGen
