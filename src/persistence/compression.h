#pragma once
// Compression: the LZF codec (the liblzf stream format) and the packed text form built on it.
//
// Stream: chunks, each led by a control byte c. c < 32: the next c + 1 bytes are literals.
// c >= 32: a back-reference of c >> 5 (plus the next byte when that is 7) + 2 bytes, copied one by
// one from ((c & 31) << 8) + next byte + 1 bytes behind the end of the output (it may overlap the
// bytes being written). The stream ends with the input; there is no header or checksum.
//
// The decoder trusts nothing in its input: every literal run and back-reference is checked against
// the input and output bounds before a byte is copied, and a malformed stream is reported as such,
// never as an output buffer that is too small.
//
// Packed text (Zip/UnZip): UTF-8 text -> LZF -> standard Base64 with padding, and back.
//
// Compression shares one hash table, so it is not re-entrant (everything runs on the main thread).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Persistence {

class Compression {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::uint32_t HLOG = 14;
    static constexpr std::uint32_t HSIZE = 1u << HLOG;
    static constexpr std::uint32_t MAX_LIT = 1u << 5;
    static constexpr std::uint32_t MAX_OFF = 1u << 13;
    static constexpr std::uint32_t MAX_REF = (1u << 8) + (1u << 3);

    enum class DecodeStatus : int32_t {
        Ok = 0,
        // The stream is sound so far but the output buffer ran out; a larger one may do.
        OutputTooSmall = 1,
        // A literal run cut off by the end of the input, or a back-reference before the start of
        // the output: no buffer size helps.
        Malformed = 2,
        EmptyInput = 3,
        // The stream is sound but would decode to more than the caller allows.
        TooLarge = 4,
    };

    struct DecodeResult {
        DecodeStatus status;
        // Bytes written to the output; meaningful when status is Ok.
        size_t length;
    };

    // The compressed bytes; nothing for empty input (an empty stream is not a valid one).
    static std::optional<Bytes> Compress(std::span<const std::uint8_t> inputBytes);
    // The decompressed bytes; nothing for empty input, a malformed stream, or one that would decode
    // to more than `limit` bytes. The stream's length is learnt first, so the output is allocated
    // once at its size (and never for a stream that is refused) and decoded once.
    static std::optional<Bytes> Decompress(std::span<const std::uint8_t> inputBytes,
                                           size_t limit = SIZE_MAX);

    // How many bytes a stream decodes to (the length of an Ok result), reading only its control
    // bytes; Malformed, EmptyInput, or TooLarge as soon as the count passes `limit`.
    static DecodeResult DecodedLength(std::span<const std::uint8_t> input, size_t limit = SIZE_MAX);

    // Compresses into the caller's buffer: the number of bytes produced, or 0 when they do not fit
    // (or the input is empty).
    static size_t lzf_compress(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
    static DecodeResult lzf_decompress(std::span<const std::uint8_t> input,
                                       std::span<std::uint8_t> output);

    // The text, or why it could not be unpacked.
    struct Unpacked {
        std::optional<std::string> text;
        std::string failure;
    };

    // The most UnZip unpacks: the packed form holds saved games, and a real one is some 35 KB, so
    // this leaves room for any game while a stream built to unpack to gigabytes is refused before
    // anything is allocated for it.
    static constexpr size_t kUnZipLimit = size_t{4} << 20;

    // The packed form of a text. The empty text packs to the empty text.
    static std::string Zip(std::string_view text);
    // Reverses Zip. Fails cleanly on text that is not strict Base64, a malformed LZF stream, one
    // that unpacks to more than `limit` bytes (refused before its Base64 is decoded when the text
    // alone is too long), or unpacked bytes that are not valid UTF-8. The empty text unpacks to
    // the empty text.
    static Unpacked UnZip(std::string_view base64, size_t limit = kUnZipLimit);

private:
    // Positions (plus one; 0 is empty) of the last occurrence of each hashed 3-byte sequence.
    // Reused by every compression rather than allocated per call.
    static std::array<std::int64_t, HSIZE> HashTable;
};

}  // namespace Persistence
