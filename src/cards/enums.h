#pragma once
// Names of enumeration members, read and written as text (statistic names, unlock keys,
// command-line flags, stored event records). Every enumeration of the system lists its members
// once, in its own header, through a function found by argument-dependent lookup:
//
//     inline std::span<const RummyLibrary::EnumMember<X>> EnumMembers(std::type_identity<X>) {
//         static constexpr RummyLibrary::EnumMember<X> members[] = {{X::A, "A"}, {X::B, "B"}};
//         return members;
//     }
//
// `Enums` then parses member names back (exact, case-sensitive) and checks stored numbers, and
// `EnumName` gives a member's name. A value with no member (a number cast from outside input) has
// no name; `EnumName` gives its decimal text, as the platform's own enumeration-to-text does.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace RummyLibrary {

template <typename E>
struct EnumMember {
    E value;
    std::string_view name;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumMembers(std::type_identity<E>{}) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

class Enums {
public:
    Enums() = delete;

    // The members of E in the order they are declared.
    template <NamedEnum E>
    static std::span<const EnumMember<E>> Members() {
        return EnumMembers(std::type_identity<E>{});
    }

    // The member named `value`; throws std::invalid_argument when no member has that name.
    template <NamedEnum E>
    static E Parse(std::string_view value) {
        if (auto parsed = TryParse<E>(value)) {
            return *parsed;
        }
        throw std::invalid_argument("'" + std::string(value) +
                                    "' is not the name of a member of the enumeration");
    }

    // True and the member named `value`; otherwise false with `parsedValue` set to `defaultValue`.
    template <NamedEnum E>
    static bool TryParse(std::string_view value, E defaultValue, E& parsedValue) {
        const auto parsed = TryParse<E>(value);
        parsedValue = parsed.value_or(defaultValue);
        return parsed.has_value();
    }

    template <NamedEnum E>
    static std::optional<E> TryParse(std::string_view value) {
        for (const auto& member : Members<E>()) {
            if (member.name == value) {
                return member.value;
            }
        }
        return std::nullopt;
    }

    // The member whose number is `number`, for validating stored and typed numbers.
    template <NamedEnum E>
    static std::optional<E> FromNumber(int64_t number) {
        for (const auto& member : Members<E>()) {
            if (static_cast<int64_t>(member.value) == number) {
                return member.value;
            }
        }
        return std::nullopt;
    }

    // The member's name, or the decimal number of a value that is no member.
    template <NamedEnum E>
    static std::string Name(E value) {
        for (const auto& member : Members<E>()) {
            if (member.value == value) {
                return std::string(member.name);
            }
        }
        return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }
};

template <NamedEnum E>
std::string EnumName(E value) {
    return Enums::Name(value);
}

}  // namespace RummyLibrary
