#pragma once
// The identity of an object as callback tables store it: the address of the most-derived object, so
// that a registration made through a derived pointer is found again through any of its bases
// (a behaviour registers as `this` in its own class and is removed as a `Behaviour`). Also the
// readable type name that debug log lines print.

#include <string>
#include <type_traits>
#include <typeinfo>

namespace Platform {

template <class T>
const void* ObjectIdentity(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return object == nullptr ? nullptr : dynamic_cast<const void*>(object);
    } else {
        return object;
    }
}

// The demangled name of a type ("PlayerInfoNode", "RummyLibrary::RummyBoard").
std::string DemangledTypeName(const std::type_info& type);

// The dynamic type name of an object; "null" for an absent one.
template <class T>
std::string ObjectTypeName(const T* object) {
    if (object == nullptr) {
        return "null";
    }
    return DemangledTypeName(typeid(*object));
}

}  // namespace Platform
