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
    child->activeInHierarchy = activeInHierarchy;
    children.push_back(std::move(child));
    return *children.back();
}

bool Element::IsDescendantOf(const Element& ancestor) const {
    for (const Element* e = parent; e != nullptr; e = e->parent) {
        if (e == &ancestor) {
            return true;
        }
    }
    return false;
}

void Element::SetParent(Element* newParent, bool keepWorldPosition) {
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
    const Transform3 world = WorldTransform();
    const float worldRotationZ = [this] {
        float sum = 0;
        for (const Element* e = this; e != nullptr; e = e->parent) {
            sum += e->localRotation.z;
        }
        return sum;
    }();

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
        if (const auto inverse = parentWorld.Inverse()) {
            localPosition = inverse->ApplyPoint(world.Translation());
        }
        const Vec3 worldScale = world.LossyScale();
        const Vec3 parentScale = parentWorld.LossyScale();
        const auto ratio = [](float value, float by) { return by != 0 ? value / by : value; };
        const auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
        localScale = {ratio(worldScale.x, parentScale.x) * sign(localScale.x),
                      ratio(worldScale.y, parentScale.y) * sign(localScale.y),
                      ratio(worldScale.z, parentScale.z) * sign(localScale.z)};
        localRotation.z = worldRotationZ - parentRotationZ;
    }
    engine.RefreshActivation(*this);
}

int Element::SiblingIndex() const {
    const auto& siblings = parent != nullptr ? parent->children : engine.SceneOf(*this).roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Element::SetSiblingIndex(int index) {
    auto& siblings = parent != nullptr ? parent->children : engine.SceneOf(*this).roots;
    const auto current =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const auto& sibling) { return sibling.get() == this; });
    if (current == siblings.end()) {
        return;
    }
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

Transform3 Element::LocalTransform() const {
    return Transform3::FromTRS(localPosition, localRotation, localScale);
}

Transform3 Element::WorldTransform() const {
    const Transform3 local = LocalTransform();
    return parent != nullptr ? parent->WorldTransform() * local : local;
}

void Element::SetWorldPosition(Vec3 position) {
    if (parent == nullptr) {
        localPosition = position;
        return;
    }
    if (const auto inverse = parent->WorldTransform().Inverse()) {
        localPosition = inverse->ApplyPoint(position);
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
    const float width = size.x * localScale.x;
    const float height = size.y * localScale.y;
    return {localPosition.x - width / 2, localPosition.y - height / 2, width, height};
}

Behaviour* Element::Component(size_t index) const {
    return index < components.size() ? components[index].get() : nullptr;
}

Behaviour& Element::AttachComponent(std::unique_ptr<Behaviour> component) {
    component->element = this;
    components.push_back(std::move(component));
    Behaviour& attached = *components.back();
    if (activeInHierarchy) {
        engine.ActivateBehaviour(attached);
    }
    return attached;
}

}  // namespace Platform
