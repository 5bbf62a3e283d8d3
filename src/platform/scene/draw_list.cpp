/*
 * Flattens the element tree of each canvas into an ordered list of draw items. BuildDrawFrame
 * makes one layer per canvas root, and CollectDrawList fills it in passes: first the root's tree
 * with open dialogs left out, then each open dialog under that root. Transform, opacity and clip
 * go down the recursion by value, so what one branch changes never reaches its siblings. The
 * passes share one Dialogs object, whose `drawing` has to name the element a pass starts from
 * before the walk begins.
 */
#include "platform/scene/draw_list.h"

#include <algorithm>

#include "platform/scene/canvas.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/highlight.h"

namespace Platform {
namespace {

// The open dialogs, which are drawn after the rest of their canvas, and the one being drawn.
struct Dialogs {
    std::vector<Element*> open;
    const Element* drawing = nullptr;

    // The start of the current pass is exempt, or a dialog's own pass would skip it. A dialog
    // nested inside another is still deferred and gets its own pass.
    bool Defers(const Element& element) const {
        return &element != drawing && std::find(open.begin(), open.end(), &element) != open.end();
    }
};

void Collect(const Element& element, const Transform3& parentWorld, float opacity,
             std::optional<Rect> clip, const Dialogs& dialogs, std::vector<DrawItem>& items) {
    // Returning here drops the whole subtree, not just this element.
    if (!element.ActiveInHierarchy() || element.IsPendingDestroy() || dialogs.Defers(element)) {
        return;
    }
    Transform3 world = parentWorld * element.LocalTransform();
    bool masks = false;
    // Opacity, glow and mask are settled before any item is made, so a CanvasGroup added after an
    // Image still fades that Image.
    for (size_t i = 0; i < element.ComponentCount(); ++i) {
        const Behaviour* component = element.Component(i);
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
            opacity *= group->Alpha();
        } else if (const auto* highlight = dynamic_cast<const Highlight*>(component)) {
            if (highlight->IsActiveAndEnabled()) {
                opacity *= highlight->GlowOpacity();
                const float scale = highlight->GlowScale();
                // Multiplying on the right scales in the element's own space, and the children
                // inherit it through `world`.
                world = world * Transform3::FromTRS({}, {}, {scale, scale, scale});
            }
        } else if (dynamic_cast<const RectMask*>(component) != nullptr) {
            masks = true;
        }
    }
    if (opacity <= 0) {
        return;
    }
    const Affine2 transform = world.Project2D();
    if (masks) {
        // The clip is set before the items are built, so a mask cuts its own element's images and
        // text as well as its descendants.
        const Rect bounds = transform.BoundsOf(element.Size());
        clip = clip ? Rect::Intersection(*clip, bounds) : bounds;
    }
    for (size_t i = 0; i < element.ComponentCount(); ++i) {
        const Behaviour* component = element.Component(i);
        if (!component->Enabled()) {
            continue;
        }
        DrawItem item;
        item.element = &element;
        item.transform = transform;
        item.size = element.Size();
        item.clip = clip;
        if (const auto* image = dynamic_cast<const Image*>(component)) {
            item.kind = DrawKind::Image;
            item.color = image->GetColor();
            item.sprite = image->Sprite();
            item.border = image->Border();
            item.fill = image->FillAmount();
            if (item.fill <= 0) {
                continue;
            }
        } else if (const auto* text = dynamic_cast<const Text*>(component)) {
            item.kind = DrawKind::Text;
            item.color = text->GetColor();
            item.text = text->GetText();
            item.fontSize = text->FontSize();
            item.alignment = text->Alignment();
            item.font = text->Font();
            item.wrap = text->Wrap();
        } else {
            continue;
        }
        // An image with alpha 0.8 below a group of 0.5 ends up at 0.4.
        item.color.a *= opacity;
        items.push_back(std::move(item));
    }
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        Collect(*element.Child(i), world, opacity, clip, dialogs, items);
    }
}

// An element's subtree as its place in the tree draws it: its parent's transform and opacity.
void CollectFromItsPlace(const Element& element, Dialogs& dialogs, std::vector<DrawItem>& items) {
    const Element* parent = element.Parent();
    const Transform3 parentWorld = parent != nullptr ? parent->WorldTransform() : Transform3();
    // This starts from the parent's alpha because Collect multiplies in the element's own groups;
    // starting from the element would count them twice.
    const float opacity = parent != nullptr ? CanvasGroup::AccumulatedAlpha(*parent) : 1;
    dialogs.drawing = &element;
    Collect(element, parentWorld, opacity, std::nullopt, dialogs, items);
}

}  // namespace

std::vector<DrawItem> CollectDrawList(const Element& root) {
    std::vector<DrawItem> items;
    Dialogs dialogs{root.GetEngine().Events().Modals().Open()};
    CollectFromItsPlace(root, dialogs, items);
    // Over everything else, bottom dialog first; masks around their openers do not cut them.
    for (Element* dialog : std::vector<Element*>(dialogs.open)) {
        // The root was drawn by the first pass, and dialogs under another canvas belong to that
        // canvas's list.
        if (dialog != &root && dialog->IsDescendantOf(root)) {
            CollectFromItsPlace(*dialog, dialogs, items);
        }
    }
    return items;
}

DrawFrame BuildDrawFrame(const Engine& engine) {
    DrawFrame frame;
    frame.screenSize = engine.ScreenSize();
    for (const Element* root : engine.CanvasRoots()) {
        // The pointer is used unchecked, so CanvasRoots() must list only elements that hold a
        // Canvas.
        const Canvas* canvas = root->GetComponent<Canvas>();
        frame.layers.push_back({root, canvas->CanvasToScreenTransform(),
                                canvas->ReferenceRectOnScreen(), CollectDrawList(*root)});
    }
    return frame;
}

}  // namespace Platform
