/*
 * Implements the scene tree node: ownership, sibling order, activation requests and placement. A
 * parent owns its children through unique_ptr and a scene owns its roots, while `parent` is a
 * plain back pointer. Placement is not cached: Size asks the parent's size, CentreOffset turns
 * anchors and pivot into an offset, and LocalPosition, LocalTransform and WorldTransform build on
 * that at each call, so a change to an ancestor shows at the next read. Moves between parents and
 * activation changes go through the engine.
 */
#include "platform/scene/element.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/engine_core.h"

namespace Platform {

Element::Element(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}

Element::~Element() = default;

Element& Element::Root() {
    Element* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return *root;
}

const Element& Element::Root() const {
    const Element* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return *root;
}

Element* Element::Child(size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

// The pointers do not own the children; the copy only shields a walker from changes to the list
// itself.
std::vector<Element*> Element::ChildrenSnapshot() const {
    std::vector<Element*> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children) {
        snapshot.push_back(child.get());
    }
    return snapshot;
}

Element& Element::CreateChild(std::string childName) {
    auto child = std::unique_ptr<Element>(new Element(engine, std::move(childName)));
    child->parent = this;
    // A new child has `activeSelf` true, so its state in the hierarchy is simply its parent's.
    child->activeInHierarchy = activeInHierarchy;
    children.push_back(std::move(child));
    return *children.back();
}

// The search starts at the parent, so an element is not its own descendant.
bool Element::IsDescendantOf(const Element& ancestor) const {
    for (const Element* e = parent; e != nullptr; e = e->parent) {
        if (e == &ancestor) {
            return true;
        }
    }
    return false;
}

void Element::SetParent(Element* newParent, bool keepWorldPosition) {
    // Two null parents fall through to the later check, which leaves a root where it is.
    if (newParent == parent && newParent != nullptr) {
        return;
    }
    if (newParent != nullptr && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("SetParent refused: \"" + name + "\" cannot be placed under itself");
        return;
    }
    if (newParent != nullptr && &newParent->engine != &engine) {
        Log::Error("SetParent refused: \"" + name + "\" belongs to another engine");
        return;
    }
    if (newParent == nullptr && parent == nullptr) {
        return;
    }
    // The world transform and the summed z angle depend on the old ancestors, so both are taken
    // before the element is detached.
    const Transform3 world = WorldTransform();
    const float worldRotationZ = [this] {
        float sum = 0;
        for (const Element* e = this; e != nullptr; e = e->parent) {
            sum += e->localRotation.z;
        }
        return sum;
    }();

    // The scene is looked up while the element is still in its tree. From the next line on, `self`
    // is the sole owner until the element is handed to its new place.
    Scene& scene = engine.SceneOf(*this);
    std::unique_ptr<Element> self = engine.Detach(*this);
    if (newParent != nullptr) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        engine.AttachRoot(std::move(self), scene);
    }

    if (keepWorldPosition) {
        const Transform3 parentWorld = parent != nullptr ? parent->WorldTransform() : Transform3();
        float parentRotationZ = 0;
        for (const Element* e = parent; e != nullptr; e = e->parent) {
            parentRotationZ += e->localRotation.z;
        }
        // A parent transform without an inverse, such as one scaled to zero, leaves the anchored
        // position as it was.
        if (const auto inverse = parentWorld.Inverse()) {
            SetLocalPosition(inverse->ApplyPoint(world.Translation()));
        }
        const Vec3 worldScale = world.LossyScale();
        const Vec3 parentScale = parentWorld.LossyScale();
        // A world scale of 3 under a parent scaled by 2 becomes a local 1.5. Where the parent's
        // scale is zero the world value is used undivided.
        const auto ratio = [](float value, float by) { return by != 0 ? value / by : value; };
        const auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
        localScale = {ratio(worldScale.x, parentScale.x) * sign(localScale.x),
                      ratio(worldScale.y, parentScale.y) * sign(localScale.y),
                      ratio(worldScale.z, parentScale.z) * sign(localScale.z)};
        // An element at 15 degrees under a parent at 30 has a sum of 45; under a new parent at 10
        // it gets 35. Local x and y rotation are left alone.
        localRotation.z = worldRotationZ - parentRotationZ;
    }
    // This comes after the transform is set, so anything activation triggers sees the final
    // placement.
    engine.RefreshActivation(*this);
}

int Element::SiblingIndex() const {
    // Roots have no parent list, so their siblings are the roots of their scene.
    const auto& siblings = parent != nullptr ? parent->children : engine.SceneOf(*this).roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index counts positions after the element has been taken out: moving B to 2 in A, B, C, D
// gives A, C, B, D. Negative values go to the front and values past the end to the back.
void Element::SetSiblingIndex(int index) {
    auto& siblings = parent != nullptr ? parent->children : engine.SceneOf(*this).roots;
    const auto current =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const auto& sibling) { return sibling.get() == this; });
    if (current == siblings.end()) {
        return;
    }
    // Ownership is moved out first, since erasing the slot would otherwise destroy this element.
    std::unique_ptr<Element> self = std::move(*current);
    siblings.erase(current);
    const size_t target =
        std::clamp<size_t>(index < 0 ? 0 : static_cast<size_t>(index), 0, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
}

void Element::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(
        (parent != nullptr ? parent->children : engine.SceneOf(*this).roots).size()));
}

// Follows the first child of each name without backtracking, so a path that exists only under a
// second child of the same name is not found. An empty path gives null, not this element.
Element* Element::Find(std::string_view path) const {
    const Element* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Element* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Element*>(current == this ? nullptr : current);
}

void Element::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    engine.RefreshActivation(*this);
}

bool Element::IsLive() const {
    // Only roots carry a scene pointer, so the answer has to come from the top of the tree.
    const Element& root = Root();
    return root.scene != nullptr && root.scene->loaded;
}

bool Element::IsPendingDestroy() const {
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (e->destroyRequested) {
            return true;
        }
    }
    return false;
}

// Anchors from 0.25 to 0.75 in a parent 800 wide span 400, and a size delta of -20 makes the width
// 380. A root with spread anchors counts its parent's size as zero.
Vec2 Element::Size() const {
    if (anchorMin == anchorMax) {
        return sizeDelta;
    }
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    return sizeDelta + Vec2::Scale(anchorMax - anchorMin, parentSize);
}

// Inverse of Size: asking for 380 where the anchors span 400 stores a delta of -20. The result
// holds for the parent's present size and follows it afterwards.
void Element::SetSize(Vec2 value) {
    if (anchorMin == anchorMax) {
        sizeDelta = value;
        return;
    }
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    sizeDelta = value - Vec2::Scale(anchorMax - anchorMin, parentSize);
}

// From the anchored position to the centre relative to the parent's centre.
Vec2 Element::CentreOffset() const {
    // The general formula also gives zero here; leaving early avoids the walk up the parents for
    // their sizes.
    if (anchorMin == Anchor::Center && anchorMax == Anchor::Center && pivot == Anchor::Center) {
        return {};
    }
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    // The pivot picks the matching point within the anchor span; when both anchors coincide it is
    // simply that point.
    const Vec2 anchorPoint = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
    // With anchors and pivot at the top right, a 100x100 element in a 1920x1080 parent gets (960,
    // 540) + (-50, -50) = (910, 490). An anchored position of (-24, -24) then puts its centre at
    // (886, 466).
    return Vec2::Scale(anchorPoint - Anchor::Center, parentSize) +
           Vec2::Scale(Anchor::Center - pivot, Size());
}

Vec3 Element::LocalPosition() const {
    const Vec2 centre = anchored.XY() + CentreOffset();
    return {centre.x, centre.y, anchored.z};
}

void Element::SetLocalPosition(Vec3 position) {
    // The offset does not depend on the anchored position, so subtracting it exactly undoes
    // LocalPosition.
    const Vec2 offset = CentreOffset();
    anchored = {position.x - offset.x, position.y - offset.y, position.z};
}

void Element::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

Vec2 Element::OffsetMin() const {
    return anchored.XY() - Vec2::Scale(pivot, sizeDelta);
}

Vec2 Element::OffsetMax() const {
    return anchored.XY() + Vec2::Scale(Anchor::TopRight - pivot, sizeDelta);
}

void Element::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // The new size delta must already be stored, because the pivot's place between the two corners
    // is worked out from it.
    SetAnchoredPosition(offsetMin + Vec2::Scale(pivot, sizeDelta));
}

// With a centred pivot, an inset of 10 gives a size delta of -20 and an anchored position of 0 on
// both axes.
void Element::StretchToParent(float inset) {
    SetAnchors(Anchor::BottomLeft, Anchor::TopRight);
    SetOffsets({inset, inset}, {-inset, -inset});
}

void Element::AnchorTo(Vec2 point, Vec2 offset) {
    // The size is read before the anchors change, since a stretched element would lose its span.
    // Once the anchors meet in one point, the size delta alone is the size.
    const Vec2 visible = Size();
    SetAnchors(point, point);
    pivot = point;
    sizeDelta = visible;
    SetAnchoredPosition(offset);
}

Transform3 Element::LocalTransform() const {
    return Transform3::FromTRS(LocalPosition(), localRotation, localScale);
}

Transform3 Element::WorldTransform() const {
    const Transform3 local = LocalTransform();
    return parent != nullptr ? parent->WorldTransform() * local : local;
}

void Element::SetWorldPosition(Vec3 position) {
    if (parent == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // Without an inverse for the parent's transform the element stays where it is.
    if (const auto inverse = parent->WorldTransform().Inverse()) {
        SetLocalPosition(inverse->ApplyPoint(position));
    }
}

Vec2 Element::WorldToLocal(Vec2 worldPoint) const {
    const auto inverse = WorldTransform().Project2D().Inverse();
    return inverse ? inverse->Apply(worldPoint) : Vec2{};
}

Vec2 Element::WorldToParent(Vec2 worldPoint) const {
    if (parent == nullptr) {
        return worldPoint;
    }
    return parent->WorldToLocal(worldPoint);
}

Rect Element::LocalRect() const {
    const Vec2 size = Size();
    const Vec3 centre = LocalPosition();
    const float width = size.x * localScale.x;
    const float height = size.y * localScale.y;
    // LocalPosition is already the centre, so the pivot plays no part here.
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Behaviour* Element::Component(size_t index) const {
    return index < components.size() ? components[index].get() : nullptr;
}

Behaviour& Element::AttachComponent(std::unique_ptr<Behaviour> component) {
    // The back pointer and the stored ownership both come before activation, since callbacks may
    // use the element or look up its components. The reference stays valid if a callback adds more
    // components, because the vector holds pointers.
    component->element = this;
    components.push_back(std::move(component));
    Behaviour& attached = *components.back();
    if (activeInHierarchy) {
        engine.ActivateBehaviour(attached);
    }
    return attached;
}

}  // namespace Platform
