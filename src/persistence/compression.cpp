#include "persistence/compression.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/base64.h"
#include "platform/core/utf8.h"

namespace Persistence {

std::array<std::int64_t, Compression::HSIZE> Compression::HashTable{};

namespace {

// Multiplicative hash of the three bytes in the low 24 bits of `sequence`. Only the encoder's
// choice of matches depends on it; every candidate is compared byte for byte before it is used.
inline std::uint32_t HashSlot(std::uint32_t sequence) {
    return (sequence * 2654435761u) >> (32 - Compression::HLOG);
}

// How many bytes from `a` and `b` agree, starting at `from` and stopping at `limit`; the eight-byte
// steps keep long runs (blank padding, repeated JSON members) cheap.
inline size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, size_t from, size_t limit) {
    size_t length = from;
    while (length + 8 <= limit) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        if (const std::uint64_t diff = x ^ y; diff != 0) {
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                        : std::countl_zero(diff);
            return length + static_cast<size_t>(bits) / 8;
        }
        length += 8;
    }
    while (length < limit && a[length] == b[length]) {
        ++length;
    }
    return length;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Runs `step` on a zeroed buffer of twice the input's length, doubling the buffer while `step`
// says the output does not fit.
template <typename Step>
std::optional<Compression::Bytes> GrowUntilItFits(size_t inputLength, Step step) {
    Compression::Bytes output(inputLength * 2);
    for (;;) {
        const std::optional<size_t> produced = step(output);
        if (!produced) {
            return std::nullopt;
        }
        if (*produced != 0) {
            output.resize(*produced);
            return output;
        }
        if (output.size() > output.max_size() / 2) {
            return std::nullopt;
        }
        const size_t larger = output.size() * 2;
        output.clear();
        output.resize(larger);
    }
}

}  // namespace

size_t Compression::lzf_compress(std::span<const std::uint8_t> input,
                                 std::span<std::uint8_t> output) {
    const size_t inLength = input.size();
    const size_t outLength = output.size();
    if (inLength == 0 || outLength == 0) {
        return 0;
    }
    HashTable.fill(0);
    const std::uint8_t* in = input.data();
    std::uint8_t* out = output.data();

    // out[op - lit - 1] is held for the control byte of the literal run being gathered; it is
    // given back when a back-reference or the end follows an empty run.
    size_t ip = 0;
    size_t op = 1;
    size_t lit = 0;
    const auto copyLiteral = [&]() {
        out[op++] = in[ip++];
        if (++lit == MAX_LIT) {
            out[op - lit - 1] = static_cast<std::uint8_t>(MAX_LIT - 1);
            lit = 0;
            ++op;
        }
    };

    if (inLength >= 3) {
        std::uint32_t sequence = (std::uint32_t{in[0]} << 8) | in[1];
        while (ip < inLength - 2) {
            sequence = ((sequence << 8) | in[ip + 2]) & 0xffffff;
            std::int64_t& slot = HashTable[HashSlot(sequence)];
            const auto candidate = static_cast<size_t>(slot);
            slot = static_cast<std::int64_t>(ip + 1);

            // candidate - 1 is the earlier position, so the distance minus one is ip - candidate.
            const size_t offset = ip - candidate;
            if (candidate != 0 && offset < MAX_OFF &&
                std::memcmp(in + candidate - 1, in + ip, 3) == 0) {
                const size_t limit = std::min<size_t>(inLength - ip, MAX_REF);
                const size_t length = MatchLength(in + candidate - 1, in + ip, 3, limit);
                const size_t code = length - 2;
                const size_t referenceBytes = code < 7 ? 2 : 3;

                if (lit > 0) {
                    out[op - lit - 1] = static_cast<std::uint8_t>(lit - 1);
                } else {
                    --op;
                }
                if (op + referenceBytes > outLength) {
                    return 0;
                }
                if (code < 7) {
                    out[op++] = static_cast<std::uint8_t>((offset >> 8) + (code << 5));
                } else {
                    out[op++] = static_cast<std::uint8_t>((offset >> 8) + (7 << 5));
                    out[op++] = static_cast<std::uint8_t>(code - 7);
                }
                out[op++] = static_cast<std::uint8_t>(offset);
                lit = 0;
                ++op;

                ip += length;
                if (ip >= inLength - 2) {
                    break;
                }
                // Hash the last two positions of the match, so the next match can start there.
                sequence = (std::uint32_t{in[ip - 2]} << 8) | in[ip - 1];
                for (size_t position = ip - 2; position < ip; ++position) {
                    sequence = ((sequence << 8) | in[position + 2]) & 0xffffff;
                    HashTable[HashSlot(sequence)] = static_cast<std::int64_t>(position + 1);
                }
                continue;
            }
            if (op >= outLength) {
                return 0;
            }
            copyLiteral();
        }
    }

    while (ip < inLength) {
        if (op >= outLength) {
            return 0;
        }
        copyLiteral();
    }
    if (lit > 0) {
        out[op - lit - 1] = static_cast<std::uint8_t>(lit - 1);
    } else {
        --op;
    }
    return op;
}

Compression::DecodeResult Compression::lzf_decompress(std::span<const std::uint8_t> input,
                                                      std::span<std::uint8_t> output) {
    if (input.empty()) {
        return {DecodeStatus::EmptyInput, 0};
    }
    const std::uint8_t* in = input.data();
    std::uint8_t* out = output.data();
    const size_t inLength = input.size();
    const size_t outLength = output.size();
    size_t ip = 0;
    size_t op = 0;

    // Every check compares a length with what is left (end - position), which cannot overflow.
    while (ip < inLength) {
        const size_t control = in[ip++];
        if (control < MAX_LIT) {
            const size_t length = control + 1;
            if (length > inLength - ip) {
                return {DecodeStatus::Malformed, op};
            }
            if (length > outLength - op) {
                return {DecodeStatus::OutputTooSmall, op};
            }
            std::memcpy(out + op, in + ip, length);
            ip += length;
            op += length;
            continue;
        }

        size_t length = control >> 5;
        if (length == 7) {
            if (ip >= inLength) {
                return {DecodeStatus::Malformed, op};
            }
            length += in[ip++];
        }
        if (ip >= inLength) {
            return {DecodeStatus::Malformed, op};
        }
        const size_t distance = ((control & 31) << 8) + in[ip++] + 1;
        if (distance > op) {
            return {DecodeStatus::Malformed, op};
        }
        length += 2;
        if (length > outLength - op) {
            return {DecodeStatus::OutputTooSmall, op};
        }
        const std::uint8_t* from = out + op - distance;
        if (distance >= length) {
            std::memcpy(out + op, from, length);
        } else {
            // The source overlaps the bytes being written: a short pattern repeats.
            for (size_t k = 0; k < length; ++k) {
                out[op + k] = from[k];
            }
        }
        op += length;
    }
    return {DecodeStatus::Ok, op};
}

std::optional<Compression::Bytes> Compression::Compress(std::span<const std::uint8_t> inputBytes) {
    if (inputBytes.empty()) {
        return std::nullopt;
    }
    return GrowUntilItFits(inputBytes.size(), [&](Bytes& output) -> std::optional<size_t> {
        return lzf_compress(inputBytes, output);
    });
}

Compression::DecodeResult Compression::DecodedLength(std::span<const std::uint8_t> input,
                                                     size_t limit) {
    if (input.empty()) {
        return {DecodeStatus::EmptyInput, 0};
    }
    const size_t inLength = input.size();
    size_t ip = 0;
    size_t op = 0;
    // The same checks as the decoder's, without copying a byte.
    while (ip < inLength) {
        const size_t control = input[ip++];
        size_t length = 0;
        if (control < MAX_LIT) {
            length = control + 1;
            if (length > inLength - ip) {
                return {DecodeStatus::Malformed, op};
            }
            ip += length;
        } else {
            length = control >> 5;
            if (length == 7) {
                if (ip >= inLength) {
                    return {DecodeStatus::Malformed, op};
                }
                length += input[ip++];
            }
            if (ip >= inLength) {
                return {DecodeStatus::Malformed, op};
            }
            const size_t distance = ((control & 31) << 8) + input[ip++] + 1;
            if (distance > op) {
                return {DecodeStatus::Malformed, op};
            }
            length += 2;
        }
        if (length > limit - op) {
            return {DecodeStatus::TooLarge, op};
        }
        op += length;
    }
    return {DecodeStatus::Ok, op};
}

namespace {

// Decodes a stream into `output` (bytes or text) at the size it announces, or says why not.
template <typename Buffer>
Compression::DecodeStatus DecodeOnce(std::span<const std::uint8_t> input, size_t limit,
                                     Buffer& output) {
    const Compression::DecodeResult size = Compression::DecodedLength(input, limit);
    if (size.status != Compression::DecodeStatus::Ok) {
        return size.status;
    }
    output.resize(size.length);
    return Compression::lzf_decompress(
               input, {reinterpret_cast<std::uint8_t*>(output.data()), output.size()})
        .status;
}

}  // namespace

std::optional<Compression::Bytes> Compression::Decompress(std::span<const std::uint8_t> inputBytes,
                                                          size_t limit) {
    Bytes output;
    if (DecodeOnce(inputBytes, limit, output) != DecodeStatus::Ok) {
        return std::nullopt;
    }
    return output;
}

std::string Compression::Zip(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return Platform::Base64::Encode(Compress(AsBytes(text)).value());
}

Compression::Unpacked Compression::UnZip(std::string_view base64, size_t limit) {
    if (base64.empty()) {
        return {std::string(), {}};
    }
    const std::string tooLarge =
        "The packed text would unpack to more than " + std::to_string(limit) + " bytes";
    // LZF makes no chunk shorter than 32 of every 33 bytes it reads, so a text that long cannot
    // unpack to less than the limit: refused before its Base64 is even decoded.
    if (base64.size() / 4 * 3 > limit + limit / 16 + 64) {
        return {std::nullopt, tooLarge};
    }
    const auto packed = Platform::Base64::Decode(base64);
    if (!packed) {
        return {std::nullopt, "The packed text is not valid Base64"};
    }
    std::string text;
    switch (DecodeOnce(*packed, limit, text)) {
        case DecodeStatus::Ok:
            break;
        case DecodeStatus::TooLarge:
            return {std::nullopt, tooLarge};
        case DecodeStatus::OutputTooSmall:
        case DecodeStatus::Malformed:
        case DecodeStatus::EmptyInput:
            return {std::nullopt, "The packed text does not hold a sound LZF stream"};
    }
    if (!Platform::Utf8::IsValid(text)) {
        return {std::nullopt, "The unpacked text is not valid UTF-8"};
    }
    return {std::move(text), {}};
}

}  // namespace Persistence
