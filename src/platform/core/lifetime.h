#pragma once
// Lifetime: a token that lives exactly as long as the object that holds it, for the code that keeps
// a pointer to the object and must know when it is gone: scene-object references (Ref<T>) and the
// event subscriptions an object makes, which end with it. A copy of an object has a token of its
// own.

#include <memory>

namespace Platform {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    // Expires when the object is destroyed.
    std::weak_ptr<const bool> Token() const { return life; }

protected:
    ~Lifetime() = default;

private:
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};

}  // namespace Platform
