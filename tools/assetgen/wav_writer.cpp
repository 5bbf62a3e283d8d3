/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and writes it
 * out in one go. The header states sizes up front, so they are worked out from the sample count
 * before anything is appended.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace AssetGen {

namespace {

// WAV fields are little-endian whatever the host.
void PutLe(std::vector<char>& out, uint32_t value, int bytes) {
    // Lowest byte first: 44100 is 0xAC44 and goes out as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// The array type admits only four-character literals; their terminating zero is not copied.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples,
              int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field, so it leaves out the first 8 of the 44 header bytes.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);  // size of the PCM format block
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    PutLe(out, 2, 2);                                      // bytes per frame
    PutLe(out, 16, 2);                                     // bits per sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (float sample : samples) {
        // Clamping comes before the conversion so that the result fits 16 bits; -1 becomes -32767.
        const auto value =
            static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, static_cast<uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream in an error state, so it is reported here as false.
    return static_cast<bool>(file);
}

}  // namespace AssetGen
