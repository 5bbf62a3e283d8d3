#pragma once
// Writes mono 16-bit PCM WAV files, the format every sound of the game ships in.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace AssetGen {

inline constexpr int kSampleRate = 44100;

// Samples in [-1, 1] are scaled to 16 bits and clamped (the synthesiser normalises below full
// scale, so clamping never bites). Returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples,
              int sampleRate = kSampleRate);

}  // namespace AssetGen
