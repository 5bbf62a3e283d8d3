#pragma once
// A 128-bit globally unique identifier (random, version 4) with the 36-character hyphenated text
// form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx". New ids come from the shared Random, so a seeded run
// creates the same ids.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class UniqueId {
public:
    constexpr UniqueId() = default;
    constexpr UniqueId(uint64_t high, uint64_t low) : hi(high), lo(low) {}

    static UniqueId New();
    // Strict: exactly 36 characters, hyphens at 8, 13, 18 and 23, hex digits elsewhere (any case).
    static std::optional<UniqueId> Parse(std::string_view text);

    std::string ToString() const;  // lower-case hex
    bool IsEmpty() const { return hi == 0 && lo == 0; }
    uint64_t High() const { return hi; }
    uint64_t Low() const { return lo; }
    size_t Hash() const;

    friend constexpr bool operator==(const UniqueId&, const UniqueId&) = default;
    friend constexpr auto operator<=>(const UniqueId&, const UniqueId&) = default;

private:
    uint64_t hi = 0;
    uint64_t lo = 0;
};

}  // namespace Platform

template <>
struct std::hash<Platform::UniqueId> {
    size_t operator()(const Platform::UniqueId& id) const noexcept { return id.Hash(); }
};
