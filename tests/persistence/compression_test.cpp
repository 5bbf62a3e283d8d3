/*
 * Checks an LZF codec and the packed text form built on it, which is an LZF stream wrapped in
 * Base64. Sample inputs go through Compress, DecodedLength and Decompress and must come back
 * unchanged, and streams are exchanged with liblzf in both directions to show that the format is
 * the same. Hand-written streams pin down decoding and the rejection of damaged data, separately
 * from buffers that are too small. The size limit is tested on streams that expand enormously, and
 * Zip and UnZip are then tested on text, where a failure must carry a message.
 */
#include "persistence/compression.h"

#include <gtest/gtest.h>
#include <liblzf/lzf.h>

#include <string>
#include <vector>

#include "platform/core/base64.h"
#include "platform/core/random.h"

namespace {

using Persistence::Compression;

using Bytes = Compression::Bytes;
using Status = Compression::DecodeStatus;

Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The bytes depend only on the arguments, so a failing input can be reproduced. The alphabet
// decides how compressible they are: 256 leaves almost no repeats, while 3 gives many short
// matches.
Bytes RandomBytes(size_t length, int alphabet, uint64_t seed) {
    Platform::Random random(seed);
    Bytes bytes(length);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random.Range(0, alphabet));
    }
    return bytes;
}

// Text shaped like a stored board: many small objects with type tags and repeated member names.
std::string SavedGameLikeJson(int cards) {
    const char* suits[] = {"0", "1", "2", "3"};
    std::string json =
        R"({"$type":"RummyLibrary.RummyBoard, Rummy","deck":{"$type":"List","$values":[)";
    // Numbers derived from i make the cards differ in id, rank, suit and state while the member
    // names repeat, giving a mix of long matches and short literals.
    for (int i = 0; i < cards; ++i) {
        json += R"({"$type":"CardLibrary.PlayingCard, Cards","currentState":)" +
                std::to_string(i % 3) + R"(,"uniqueId":")" + std::to_string(100000 + i * 7919) +
                "-4bd2-8a1c-" + std::to_string(i * 31337 % 1000000) + R"(","type":0,"rank":)" +
                std::to_string(i % 13 + 1) + R"(,"suit":)" + suits[i % 4] +
                R"(,"group":-1,"played":false,"data":null},)";
    }
    // The last card ends in a comma, which becomes the closing bracket of the list. This needs at
    // least one card: with none, the opening bracket would be overwritten instead.
    json.back() = ']';
    json += "}}";
    return json;
}

// Inputs that reach every branch of the encoder: literal runs at and around their longest,
// matches at the longest length and the farthest distance, and nothing to match at all.
std::vector<std::pair<std::string, Bytes>> Inputs() {
    // One literal run holds at most 32 bytes, so 33 unmatched bytes need a second one. One match
    // covers at most 264 bytes, so a literal followed by 264 equal bytes fits a single match and
    // 265 leaves one byte over.
    std::vector<std::pair<std::string, Bytes>> inputs = {
        {"one byte", ToBytes("x")},
        {"two bytes", ToBytes("xy")},
        {"three equal bytes", ToBytes("aaa")},
        {"four equal bytes", ToBytes("aaaa")},
        {"short repeat", ToBytes("abcabcabcabc")},
        {"32 literals", RandomBytes(32, 256, 1)},
        {"33 literals", RandomBytes(33, 256, 2)},
        {"longest match", Bytes(1 + 264, 'r')},
        {"one past the longest match", Bytes(1 + 265, 'r')},
        {"long run", Bytes(100000, 0)},
        {"incompressible", RandomBytes(65536, 256, 3)},
        {"few symbols", RandomBytes(50000, 3, 4)},
        {"saved game", ToBytes(SavedGameLikeJson(400))},
    };
    // The farthest distance a back-reference can express is 8192. Gaps of 8190 to 8192 can still
    // be matched, while at 8193 the repeated block must be written out again.
    for (const size_t gap : {size_t{8190}, size_t{8191}, size_t{8192}, size_t{8193}}) {
        // A block that recurs just inside and just outside the farthest distance.
        Bytes bytes = RandomBytes(16, 256, 5);
        // The 16-byte block and the filler together are gap bytes long, so the second copy starts
        // exactly gap bytes after the first.
        const Bytes filler = RandomBytes(gap - 16, 256, 6);
        bytes.insert(bytes.end(), filler.begin(), filler.end());
        bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + 16);
        inputs.emplace_back("repeat after " + std::to_string(gap), bytes);
    }
    return inputs;
}

Bytes DecodeWithLiblzf(const Bytes& compressed, size_t expectedSize) {
    Bytes output(expectedSize);
    // liblzf returns 0 on failure, which leaves an empty result that cannot equal any of the
    // non-empty inputs.
    const unsigned produced =
        lzf_decompress(compressed.data(), static_cast<unsigned>(compressed.size()), output.data(),
                       static_cast<unsigned>(output.size()));
    output.resize(produced);
    return output;
}

Bytes EncodeWithLiblzf(const Bytes& input) {
    // Incompressible data grows by one control byte for every 32 literals, so the buffer is made
    // larger than the input. If the result still did not fit, liblzf would return 0 and the output
    // would be empty.
    Bytes output(input.size() + input.size() / 16 + 64);
    const unsigned produced = lzf_compress(input.data(), static_cast<unsigned>(input.size()),
                                           output.data(), static_cast<unsigned>(output.size()));
    output.resize(produced);
    return output;
}

TEST(CompressionTest, EveryInputRoundTrips) {
    for (const auto& [name, input] : Inputs()) {
        SCOPED_TRACE(name);
        const auto compressed = Compression::Compress(input);
        ASSERT_TRUE(compressed.has_value());
        // The worst case is nothing but literals, costing one extra byte per run of up to 32. For
        // 33 input bytes the bound is 33 + 1 + 1 = 35.
        EXPECT_LE(compressed->size(), input.size() + input.size() / 32 + 1);
        // The length is worked out without producing any output, so it must agree with what
        // Decompress then returns.
        const auto length = Compression::DecodedLength(*compressed);
        EXPECT_EQ(length.status, Status::Ok);
        EXPECT_EQ(length.length, input.size());
        const auto restored = Compression::Decompress(*compressed);
        ASSERT_TRUE(restored.has_value());
        // Comparing inside EXPECT_TRUE keeps a failure from printing two buffers of up to 100000
        // bytes.
        EXPECT_TRUE(*restored == input);
    }
}

TEST(CompressionTest, RepetitiveInputShrinks) {
    // One literal takes 2 bytes, and the other 99999 zeros need 379 matches of at most 264 bytes
    // at 3 bytes each, about 1139 in total. The bound of 1300 leaves a little room but fails if
    // long matches are not used.
    EXPECT_LT(Compression::Compress(Bytes(100000, 0))->size(), 1300u);
    const Bytes json = ToBytes(SavedGameLikeJson(400));
    EXPECT_LT(Compression::Compress(json)->size(), json.size() / 3);
}

TEST(CompressionTest, EmptyInputIsAFailureBothWays) {
    EXPECT_FALSE(Compression::Compress({}).has_value());
    EXPECT_FALSE(Compression::Decompress({}).has_value());
    Bytes output(16);
    // The low-level calls report the same failure in their own ways: decoding has a status for
    // empty input, while compression returns 0, the value that also means the output did not fit.
    EXPECT_EQ(Compression::lzf_decompress({}, output).status, Status::EmptyInput);
    EXPECT_EQ(Compression::lzf_compress({}, output), 0u);
}

TEST(CompressionTest, HandWrittenStreamsDecode) {
    struct Case {
        const char* name;
        Bytes stream;
        std::string expected;
    };
    // A control byte below 0x20 starts a run of that value plus one literals, so 0x02 is followed
    // by three. Otherwise its top three bits plus 2 give the match length and the rest belongs to
    // the distance less one: 0x20 0x02 copies 3 bytes from 3 back. With all three top bits set, a
    // further byte is added to the length, so 0xe0 0xff gives 7 + 255 + 2 = 264.
    const Case cases[] = {
        {"literal run", {0x02, 'a', 'b', 'c'}, "abc"},
        {"short back-reference", {0x02, 'a', 'b', 'c', 0x20, 0x02}, "abcabc"},
        // Distance 1, length 10: the copy reads the bytes it has just written.
        {"overlapping back-reference", {0x00, 'a', 0xe0, 0x01, 0x00}, std::string(11, 'a')},
        {"overlapping pattern", {0x01, 'a', 'b', 0x80, 0x01}, "abababab"},
        {"longest back-reference", {0x00, 'z', 0xe0, 0xff, 0x00}, std::string(265, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = Compression::Decompress(c.stream);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.expected);
    }
}

TEST(CompressionTest, MalformedStreamsAreRejectedWhateverTheBufferSize) {
    struct Case {
        const char* name;
        Bytes stream;
    };
    // Each stream breaks one promise made by a control byte. For example, 0x05 announces six
    // literals but two follow, and 0x20 0x01 points 2 bytes back when only one has been written.
    // The last case starts with valid chunks, so a good beginning must not hide a later fault.
    const Case cases[] = {
        {"literal run cut off", {0x05, 'a', 'b'}},
        {"longest literal run cut off", Bytes(32, 0x1f)},
        {"back-reference into nothing", {0x20, 0x00}},
        {"back-reference before the start", {0x00, 'a', 0x20, 0x01}},
        {"far back-reference before the start", {0x01, 'a', 'b', 0x3f, 0xff}},
        {"back-reference without its distance", {0x00, 'a', 0x20}},
        {"long back-reference without its length", {0x00, 'a', 0xe0}},
        {"long back-reference without its distance", {0x00, 'a', 0xe0, 0x01}},
        {"good chunk, then a cut-off run", {0x00, 'a', 0x40, 0x00, 0x03, 'x'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At 65536 bytes the buffer is far larger than these streams need, so the status cannot be
        // OutputTooSmall and has to name the damage.
        Bytes output(1 << 16);
        EXPECT_EQ(Compression::lzf_decompress(c.stream, output).status, Status::Malformed);
        EXPECT_EQ(Compression::DecodedLength(c.stream).status, Status::Malformed);
        EXPECT_FALSE(Compression::Decompress(c.stream).has_value());
    }
}

// A stream of longest back-references: 3 bytes each that unpack to 264.
Bytes Bomb(size_t references) {
    // The single literal comes first because a back-reference needs an earlier byte to copy. The
    // unpacked size is then 1 + 264 for each reference.
    Bytes stream{0x00, 'x'};
    for (size_t i = 0; i < references; ++i) {
        stream.insert(stream.end(), {0xe0, 0xff, 0x00});
    }
    return stream;
}

// A stream that would unpack past the limit is refused from its control bytes, before a buffer
// is allocated for it; one that unpacks to exactly the limit is not.
TEST(CompressionTest, AStreamThatUnpacksPastTheLimitIsRefusedBeforeDecoding) {
    const Bytes stream = Bomb(3);
    const size_t length = 1 + 3 * 264;
    // Three references unpack to 793 bytes. A limit of 793 is accepted and 792 is refused, so the
    // limit itself is still allowed.
    EXPECT_TRUE(Compression::Decompress(stream, length).has_value());
    EXPECT_EQ(Compression::DecodedLength(stream, length - 1).status, Status::TooLarge);
    EXPECT_FALSE(Compression::Decompress(stream, length - 1).has_value());

    struct Case {
        const char* name;
        std::string packed;
    };
    const Case cases[] = {
        // 6 MB that would unpack to 530 MB.
        {"LZF bomb", Platform::Base64::Encode(Bomb(2'000'000))},
        // Too long to be anything the limit allows: refused before its Base64 is decoded, so
        // the fault at its end is never reached.
        {"overlong text", std::string(8 << 20, 'A') + "!"},
    };
    // The two cases are stopped at different stages but give the same message, so a caller sees
    // one reason for anything too large.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto unpacked = Compression::UnZip(c.packed);
        EXPECT_FALSE(unpacked.text.has_value());
        EXPECT_EQ(unpacked.failure, "The packed text would unpack to more than " +
                                        std::to_string(Compression::kUnZipLimit) + " bytes");
    }
    // A save-sized text is well inside the limit.
    const std::string json = SavedGameLikeJson(2000);
    // Makes sure that the sample really is large before it is used to show that ordinary saves are
    // not refused.
    ASSERT_GT(json.size(), 300'000u);
    EXPECT_EQ(Compression::UnZip(Compression::Zip(json)).text, json);
}

TEST(CompressionTest, ATooSmallBufferIsToldApartFromAMalformedStream) {
    const Bytes input = ToBytes(SavedGameLikeJson(20));
    const Bytes stream = *Compression::Compress(input);
    // Sizes from 0 up to just under the needed length are tried in steps of 97, so the shortage
    // occurs in many places, within literals as well as matches. The status must be the same for
    // all of them.
    for (size_t size = 0; size < input.size(); size += 97) {
        Bytes output(size);
        EXPECT_EQ(Compression::lzf_decompress(stream, output).status, Status::OutputTooSmall)
            << size;
    }
    // A buffer of exactly the right size is enough; the decoder may not ask for spare room.
    Bytes exact(input.size());
    const auto result = Compression::lzf_decompress(stream, exact);
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(result.length, input.size());
    EXPECT_TRUE(exact == input);

    // A sound start that does not fit comes first; the damage is found once the buffer is large.
    Bytes damaged = {0x00, 'a', 0xe0, 0xff, 0x00, 0x3f, 0xff};
    // The first two chunks need 1 + 264 = 265 bytes, so 100 run out before the faulty reference is
    // reached. With 1000 bytes the decoder gets to it and finds that it points before the start.
    Bytes small(100);
    EXPECT_EQ(Compression::lzf_decompress(damaged, small).status, Status::OutputTooSmall);
    Bytes large(1000);
    EXPECT_EQ(Compression::lzf_decompress(damaged, large).status, Status::Malformed);
    EXPECT_FALSE(Compression::Decompress(damaged).has_value());
}

TEST(CompressionTest, CompressingIntoATooSmallBufferReportsNothingProduced) {
    // One input compresses well and the other hardly at all, so the output can run out in a match
    // as well as in a literal run.
    for (const auto& input : {ToBytes(SavedGameLikeJson(30)), RandomBytes(500, 256, 7)}) {
        const Bytes full = *Compression::Compress(input);
        // Every size short of the full one must give 0, never a partial length that a caller could
        // mistake for a complete stream. Exactly the full size must succeed with identical bytes.
        for (size_t size = 0; size < full.size(); ++size) {
            Bytes output(size);
            ASSERT_EQ(Compression::lzf_compress(input, output), 0u) << size;
        }
        Bytes exact(full.size());
        EXPECT_EQ(Compression::lzf_compress(input, exact), full.size());
        EXPECT_TRUE(exact == full);
    }
}

TEST(CompressionTest, OurStreamsDecodeWithLiblzfAndItsWithOurs) {
    std::vector<std::pair<std::string, Bytes>> inputs = Inputs();
    for (int i = 0; i < 200; ++i) {
        // Length and alphabet are drawn from one seeded generator, length first, and the content
        // from another seed. Case i is therefore the same on each run, and alphabets range from a
        // single symbol to all 256 byte values.
        Platform::Random random(100 + i);
        const auto length = static_cast<size_t>(random.Range(1, 3000));
        inputs.emplace_back("random " + std::to_string(i),
                            RandomBytes(length, random.Range(1, 257), 1000 + i));
    }
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        // The two encoders may choose different matches, so their streams are never compared with
        // each other. What counts is that each decoder restores the original from the other side's
        // stream.
        const Bytes ours = *Compression::Compress(input);
        EXPECT_TRUE(DecodeWithLiblzf(ours, input.size()) == input);

        const Bytes theirs = EncodeWithLiblzf(input);
        ASSERT_FALSE(theirs.empty());
        const auto decoded = Compression::Decompress(theirs);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_TRUE(*decoded == input);
    }
}

TEST(CompressionTest, PackedTextRoundTrips) {
    const std::string texts[] = {
        "",
        "a",
        "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x99\xa0\xe2\x99\xa5\xe2\x99\xa6\xe2\x99\xa3 \xf0\x9f\x82\xa1",
        SavedGameLikeJson(100),
        std::string(10000, 'x'),
    };
    for (const auto& text : texts) {
        // Compress refuses empty input, yet the empty text has to survive packing, so Zip and
        // UnZip must deal with it themselves.
        const std::string packed = Compression::Zip(text);
        EXPECT_TRUE(Platform::Base64::Decode(packed).has_value());
        const auto unpacked = Compression::UnZip(packed);
        ASSERT_TRUE(unpacked.text.has_value()) << unpacked.failure;
        EXPECT_EQ(*unpacked.text, text);
        EXPECT_TRUE(unpacked.failure.empty());
    }
    // About 38 matches of 3 bytes cover the repeated letter, and Base64 adds a third, giving
    // roughly 156 characters, well under the bound.
    EXPECT_LT(Compression::Zip(std::string(10000, 'x')).size(), 300u);

    // The packed form is plain liblzf inside Base64: a stream from elsewhere unpacks too.
    const std::string json = SavedGameLikeJson(50);
    const auto theirs =
        Compression::UnZip(Platform::Base64::Encode(EncodeWithLiblzf(ToBytes(json))));
    EXPECT_EQ(theirs.text, json);
}

TEST(CompressionTest, UnZipFailsCleanlyOnTextItCannotRead) {
    struct Case {
        const char* name;
        std::string packed;
    };
    // The cases fail at successive stages: Base64 decoding, which does not tolerate even a
    // trailing line break, then LZF decoding, then the UTF-8 check. In the last one the stream is
    // valid, but 0xc3 needs a continuation byte and 0x28 is not one.
    const Case cases[] = {
        {"not Base64", "this is not Base64!"},
        {"Base64 with a line break", Compression::Zip("hello there") + "\n"},
        {"a malformed stream", Platform::Base64::Encode(Bytes{0x05, 'a', 'b'})},
        {"text that is not a stream", "Zm9vYmFy"},
        {"bytes that are not UTF-8", Platform::Base64::Encode(Bytes{0x01, 0xc3, 0x28})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto unpacked = Compression::UnZip(c.packed);
        EXPECT_FALSE(unpacked.text.has_value());
        // The message has to be filled in for each failure, because the missing text alone does
        // not tell the caller which stage refused it.
        EXPECT_FALSE(unpacked.failure.empty());
    }
}

}  // namespace
