#pragma once
// SceneObject and Ref<T>: the lifetime of elements and behaviours as other code sees it.
//
// Elements and behaviours are owned by the scene (an element by its parent or its scene, a
// behaviour by its element) and handed around as plain pointers that are valid until the object is
// destroyed at the end of a frame. Code that keeps a pointer across frames and cannot know when the
// object dies (a tween, a pointer press, a fan's card list) keeps a Ref instead: it reads as null
// once the object is gone, the way a destroyed engine object compares equal to null.

#include <memory>

#include "platform/core/lifetime.h"

namespace Platform {

// Event subscriptions a scene object makes as their owner end when it is destroyed (event.h).
class SceneObject : public Lifetime {
public:
    SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    virtual ~SceneObject() = default;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object(object) {
        if (object != nullptr) {
            life = static_cast<const SceneObject*>(object)->Token();
        }
    }

    T* Get() const { return life.expired() ? nullptr : object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when this refers to `other` and it is alive.
    bool Refers(const T* other) const { return object == other && !life.expired(); }

private:
    T* object = nullptr;
    std::weak_ptr<const bool> life;
};

}  // namespace Platform
