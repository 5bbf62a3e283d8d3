#pragma once
// Element: a node of the scene tree, the engine's game object and rectangle in one.
//
// An element has a name, a parent (none for a scene root), ordered children (sibling order is
// drawing order: later siblings are drawn over earlier ones), an active flag, a local transform and
// a rectangle size, and components (behaviours, added with AddComponent).
//
// Coordinates: canvas units; y up. The local position is the element's centre relative to its
// parent's centre; the size is in canvas units before scale; the world transform is the parent's
// world transform times the local one (position × rotation × scale; rotation about z, then x,
// then y for card flips).
//
// Anchors place an element in its parent's rectangle, so it follows the parent's size (a canvas
// root is the whole window): the anchors are a rectangle in the parent given as fractions (0..1,
// from the lower-left corner); the element's size is the anchors' span of the parent plus its size
// delta, and its pivot (a point of its own rectangle, as fractions) sits at the anchored position
// from the matching point of the anchors. The defaults (anchors and pivot at the centre) make the
// local position the centre relative to the parent's centre and the size the size delta, so an
// element that sets no anchors is placed as before. Local position and size are worked out from
// the parent's size when read, and setting them sets the anchored position and the size delta, so
// tweens and layouts move anchored elements too. Rotation and scale act about the centre.
//     bar.SetAnchors({0, 1}, {1, 1}); bar.SetPivot({0.5f, 1}); // a strip along the top edge
//     bar.SetSizeDelta({0, 120});                             // full width, 120 high
//     close.AnchorTo(Anchor::TopRight, {-24, -24});           // its corner 24 in from the window's
//     backdrop.StretchToParent();                              // fills the parent at any size
//
// Guarantees:
// - An element is "live" when its root is in a loaded scene. Only live, active elements run their
//   behaviours: Awake when first live and active (at once when a component is added to such an
//   element, or when a template's tree is attached), OnEnable after it, OnDisable when it stops
//   being active in the hierarchy (children first).
// - Destroy (engine_core.h) is deferred to the end of the frame; until then the element stays in
//   the tree and its pointers stay valid, but it gets no updates, no pointer events and is not
//   drawn.
// - A child list that is being walked may change under the walker: walk ChildrenSnapshot().
// - Changing parents never creates a cycle (refused with a log line) and never moves an element to
//   another engine.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Platform {

// Points of a rectangle as fractions from its lower-left corner, for anchors and pivots.
namespace Anchor {
inline constexpr Vec2 BottomLeft{0, 0};
inline constexpr Vec2 Bottom{0.5f, 0};
inline constexpr Vec2 BottomRight{1, 0};
inline constexpr Vec2 Left{0, 0.5f};
inline constexpr Vec2 Center{0.5f, 0.5f};
inline constexpr Vec2 Right{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1};
inline constexpr Vec2 Top{0.5f, 1};
inline constexpr Vec2 TopRight{1, 1};
}  // namespace Anchor

class Behaviour;
class Engine;
struct Scene;

class Element final : public SceneObject {
public:
    ~Element() override;

    Engine& GetEngine() const { return engine; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // --- hierarchy
    Element* Parent() const { return parent; }
    // The root of this element's tree (itself for a root).
    Element& Root();
    const Element& Root() const;
    size_t ChildCount() const { return children.size(); }
    Element* Child(size_t index) const;
    std::vector<Element*> ChildrenSnapshot() const;
    // Creates an active child, last among its siblings, with default transform and size.
    Element& CreateChild(std::string childName);
    // Moves the element under `newParent` (a root of its scene when null), last among its new
    // siblings; under its own parent it stays where it is. With
    // `keepWorldPosition` the world position stays (and the world scale and z rotation, exactly
    // for parents without x or y rotation); otherwise the local values stay.
    void SetParent(Element* newParent, bool keepWorldPosition = true);
    bool IsDescendantOf(const Element& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of child names ("Panel/Buttons/Play"); the first child of each
    // name is taken; inactive elements are found too.
    Element* Find(std::string_view path) const;

    // --- active state
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsLive() const;
    // Destroy was requested for this element or an ancestor and has not happened yet.
    bool IsPendingDestroy() const;

    // --- transform and rectangle
    // The centre relative to the parent's centre; z is the element's own depth.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale) { localScale = scale; }
    // Euler angles in degrees.
    Vec3 LocalRotation() const { return localRotation; }
    void SetLocalRotation(Vec3 eulerDegrees) { localRotation = eulerDegrees; }
    Vec2 Size() const;
    void SetSize(Vec2 value);

    // --- anchors (see the top of this file)
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    // Keeps the anchored position and size delta, so the element moves with its anchors.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value) { pivot = value; }
    Vec2 AnchoredPosition() const { return anchored.XY(); }
    void SetAnchoredPosition(Vec2 value) { anchored = {value.x, value.y, anchored.z}; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value) { sizeDelta = value; }
    // The lower-left corner's offset from the lower-left anchor and the upper-right corner's from
    // the upper-right anchor.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Fills the parent, `inset` canvas units in from each of its edges.
    void StretchToParent(float inset = 0);
    // Anchors and pivot at one point of the parent (an Anchor constant), the element's matching
    // point `offset` from it; the size stays what it is now.
    void AnchorTo(Vec2 point, Vec2 offset = {});

    Transform3 LocalTransform() const;
    Transform3 WorldTransform() const;
    Vec3 WorldPosition() const { return WorldTransform().Translation(); }
    void SetWorldPosition(Vec3 position);
    Vec3 LocalToWorld(Vec3 localPoint) const { return WorldTransform().ApplyPoint(localPoint); }
    // A point of the canvas (world units) in this element's local space, seen orthographically; the
    // element's centre when it stands edge-on.
    Vec2 WorldToLocal(Vec2 worldPoint) const;
    // A point in the parent's space (the space of LocalPosition), e.g. a touch point read in the
    // space where a fan lays out its cards.
    Vec2 WorldToParent(Vec2 worldPoint) const;
    // The rectangle in the parent's space, scale applied and rotation ignored.
    Rect LocalRect() const;

    // --- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this element and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    size_t ComponentCount() const { return components.size(); }
    Behaviour* Component(size_t index) const;

private:
    friend class Engine;
    friend class Behaviour;
    Element(Engine& engine, std::string name);
    Behaviour& AttachComponent(std::unique_ptr<Behaviour> component);
    template <class Visit>
    void VisitTree(bool includeInactive, Visit&& visit) const;
    Vec2 CentreOffset() const;

    Engine& engine;
    std::string name;
    Element* parent = nullptr;
    Scene* scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::unique_ptr<Behaviour>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyRequested = false;
    bool destroying = false;
    // x, y: the anchored position; z: the local depth.
    Vec3 anchored;
    Vec3 localScale{1, 1, 1};
    Vec3 localRotation;
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin = Anchor::Center;
    Vec2 anchorMax = Anchor::Center;
    Vec2 pivot = Anchor::Center;
};

}  // namespace Platform

#include "platform/scene/behaviour.h"

namespace Platform {

template <class T, class... Args>
T& Element::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components are behaviours");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AttachComponent(std::move(component));
    return added;
}

template <class T>
T* Element::GetComponent() const {
    for (const auto& component : components) {
        if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Element::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr) {
            found.push_back(match);
        }
    }
    return found;
}

template <class Visit>
void Element::VisitTree(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy) {
        return;
    }
    if (!visit(*this)) {
        return;
    }
    for (const auto& child : children) {
        child->VisitTree(includeInactive, visit);
    }
}

template <class T>
T* Element::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    VisitTree(includeInactive, [&result](const Element& element) {
        if (result == nullptr) {
            result = element.GetComponent<T>();
        }
        return result == nullptr;
    });
    return result;
}

template <class T>
std::vector<T*> Element::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree(includeInactive, [&found](const Element& element) {
        for (T* match : element.GetComponents<T>()) {
            found.push_back(match);
        }
        return true;
    });
    return found;
}

template <class T>
T* Element::GetComponentInParent() const {
    for (const Element* element = this; element != nullptr; element = element->parent) {
        if (T* found = element->GetComponent<T>(); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Platform
