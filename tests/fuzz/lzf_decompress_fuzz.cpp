// libFuzzer target for the LZF decoder and the packed text form. Arbitrary bytes must never crash
// the decoder or read or write outside its buffers (the sanitizers watch that); every stream it
// accepts must decode exactly as liblzf decodes it; our own streams must round-trip; and the strict
// Base64 decoder must accept exactly the texts its encoder writes.

#include <liblzf/lzf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "persistence/compression.h"
#include "platform/core/base64.h"
#include "platform/core/utf8.h"

namespace {

using Persistence::Compression;

using Bytes = Compression::Bytes;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Agreement with liblzf for one output buffer size; returns our result.
Compression::DecodeResult DecodeBoth(std::span<const std::uint8_t> input, size_t capacity) {
    Bytes ours(capacity);
    const auto result = Compression::lzf_decompress(input, ours);
    Bytes theirs(capacity);
    const unsigned produced = lzf_decompress(input.data(), static_cast<unsigned>(input.size()),
                                             theirs.data(), static_cast<unsigned>(theirs.size()));
    if (result.status == Compression::DecodeStatus::Ok) {
        Require(produced == result.length);
        Require(std::equal(ours.begin(), ours.begin() + result.length, theirs.begin()));
    } else {
        Require(produced == 0);
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (size == 0) {
        Require(Compression::lzf_decompress(input, {}).status ==
                Compression::DecodeStatus::EmptyInput);
        Require(!Compression::Decompress(input));
        return 0;
    }

    // No chunk expands more than 88 times (3 bytes giving 264), so this buffer always suffices.
    const size_t roomy = size * 88;
    DecodeBoth(input, 0);
    DecodeBoth(input, size);
    const auto full = DecodeBoth(input, roomy);
    Require(full.status != Compression::DecodeStatus::OutputTooSmall);

    const auto decoded = Compression::Decompress(input);
    Require(decoded.has_value() == (full.status == Compression::DecodeStatus::Ok));
    if (decoded) {
        Require(decoded->size() == full.length);
    }

    const auto compressed = Compression::Compress(input);
    Require(compressed.has_value());
    const auto restored = Compression::Decompress(*compressed);
    Require(restored && *restored == Bytes(input.begin(), input.end()));

    // The strict Base64 decoder accepts exactly the encoder's texts.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto base64 = Platform::Base64::Decode(text);
    if (base64) {
        Require(Platform::Base64::Encode(*base64) == text);
    }
    const auto encoded = Platform::Base64::Encode(input);
    Require(Platform::Base64::Decode(encoded) == Bytes(input.begin(), input.end()));

    const auto unpacked = Compression::UnZip(text);
    Require(unpacked.text.has_value() == unpacked.failure.empty());
    if (unpacked.text) {
        Require(Platform::Utf8::IsValid(*unpacked.text));
    }
    return 0;
}
