#include "platform/core/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded) << plain;
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueAndEveryTailLengthRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
    for (size_t length : {size_t{254}, size_t{255}, size_t{256}}) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + length);
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(Base64::Decode(text), part) << length;
    }
    EXPECT_EQ(Base64::Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64Test, DecodeRejectsWhatTheEncoderNeverWrites) {
    const char* rejected[] = {
        "Zg",          // length not a multiple of four
        "Zg=",         // padding short
        "Zm9vY",       // stray digit
        "Z===",        // three padding characters
        "====",        // padding only
        "=Zg=",        // padding first
        "Zm=v",        // padding in the middle of a group
        "Zg==Zg==",    // padding before the last group
        "Zm9v YmFy",   // whitespace
        "Zm9vYmFy\n",  // line break
        "Zm-v",        // URL-safe alphabet
        "Zm_v",        // URL-safe alphabet
        "Zh==",        // non-zero bits under the padding
        "Zm9=",        // non-zero bits under the padding
        "Zm9v\xff\xff\xff\xff",
    };
    for (const char* text : rejected) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9\0", 4)).has_value());
}

}  // namespace
}  // namespace Platform
