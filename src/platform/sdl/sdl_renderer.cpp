/*
 * Turns a frame's canvas layers into a flat list of draw operations in screen pixels and carries
 * them out through SDL or by writing straight into the screen surface. Draw runs the whole path:
 * it loads pictures, has AddItems translate the items from back to front into `ops`, clips and
 * composites that list when drawing in software, and hands it to Execute. What the last frame drew
 * (`kept`) limits a software frame to the regions that changed. A picture of the unchanged items
 * at the back (`backdrop`) stands in for them while whole-screen redraws repeat.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/fonts/font_set.h"
#include "platform/sdl/software_blit.h"

namespace Platform::Sdl {
namespace {

// Clamped before scaling, so a colour outside 0 to 1 cannot wrap around in the byte. Rounds to
// nearest: 0.5 gives 127.5 and so 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// `opaqueSource` says whether the picture itself has no see-through pixels; the item's own opacity
// travels separately in the alpha channel.
Paint PaintOf(const Color& color, bool opaqueSource) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a), opaqueSource};
}

// The fill colour of a one-coloured picture tinted by `color`, rounded as a tinted copy is.
Paint Tinted(uint32_t argb, const Color& color) {
    // Adding 127 before dividing by 255 rounds to about the nearest value, all in integers. A
    // channel of 200 with a factor of 0.5 gives (200 * 128 + 127) / 255 = 100.
    const auto times = [](uint32_t channel, float factor) {
        return static_cast<Uint8>((channel * Channel(factor) + 127) / 255);
    };
    return {times((argb >> 16) & 0xFF, color.r), times((argb >> 8) & 0xFF, color.g),
            times(argb & 0xFF, color.b), times(argb >> 24, color.a), true};
}

// Rounds the edges and takes the size from them, so neighbours that share an edge still meet
// without a gap or overlap. Edges 10.4 to 20.6 give x 10 and width 11, ending at 21, which is
// where a neighbour starting at 20.6 begins.
SDL_Rect Rounded(float left, float top, float right, float bottom) {
    const int x = static_cast<int>(std::lround(left));
    const int y = static_cast<int>(std::lround(top));
    return {x, y, static_cast<int>(std::lround(right)) - x,
            static_cast<int>(std::lround(bottom)) - y};
}

// Maps only two opposite corners, which bound the result as long as the canvas mapping does not
// turn. The minimum and maximum keep the size from going negative when the mapping mirrors an
// axis.
SDL_Rect ScreenBounds(const Affine2& canvasToScreen, const Rect& canvasRect) {
    const Vec2 a = canvasToScreen.Apply({canvasRect.x, canvasRect.y});
    const Vec2 b =
        canvasToScreen.Apply({canvasRect.x + canvasRect.width, canvasRect.y + canvasRect.height});
    return Rounded(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// `alongX` and `alongY` are -1 or 1 and pick the corner; the angle is in degrees, clockwise on a
// screen whose y runs down. A 40 by 20 quad centred on (100, 100) and turned by 90 has its (-1,
// -1) corner at (110, 80).
SDL_FPoint Corner(const ScreenQuad& quad, float alongX, float alongY) {
    const double radians = quad.angle * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float x = alongX * quad.size.x / 2;
    const float y = alongY * quad.size.y / 2;
    return {quad.centre.x + x * cosine - y * sine, quad.centre.y + x * sine + y * cosine};
}

// The screen pixels an upright copy of `region` (picture pixels) to `target` surely covers with
// the opaque `core` of the picture. Scaled copies blend across the core's edge, and a halved copy
// mixes blocks of 2^level pixels, so those lose a margin.
std::optional<SDL_Rect> OpaqueArea(const SDL_Rect& core, const SDL_Rect& region,
                                   const SDL_Rect& target, size_t level) {
    SDL_Rect inside;
    // An empty core, or one outside the copied region, hides nothing.
    if (SDL_IntersectRect(&core, &region, &inside) != SDL_TRUE) {
        return std::nullopt;
    }
    // An unscaled copy from the full-size picture maps pixel to pixel, so the core only moves with
    // the target and loses no margin.
    if (region.w == target.w && region.h == target.h && level == 0) {
        return SDL_Rect{target.x + inside.x - region.x, target.y + inside.y - region.y, inside.w,
                        inside.h};
    }
    // The margin is in picture pixels, and one more screen pixel goes on each side after rounding
    // inwards. With core {10, 10, 80, 80} in a 100 by 100 region drawn at 50 by 50 from level 1,
    // the margin is 2, left is 6 + 1 = 7 and right is 44 - 1 = 43, which leaves {7, 7, 36, 36}.
    // Claiming too much here would let the compositor drop something that still shows through.
    const int margin = 1 << level;
    const float scaleX = static_cast<float>(target.w) / static_cast<float>(region.w);
    const float scaleY = static_cast<float>(target.h) / static_cast<float>(region.h);
    // Where a column or row of the picture lands on the screen.
    const auto screenX = [&](int x) {
        return static_cast<float>(target.x) + static_cast<float>(x - region.x) * scaleX;
    };
    const auto screenY = [&](int y) {
        return static_cast<float>(target.y) + static_cast<float>(y - region.y) * scaleY;
    };
    const int left = static_cast<int>(std::ceil(screenX(inside.x + margin))) + 1;
    const int top = static_cast<int>(std::ceil(screenY(inside.y + margin))) + 1;
    const int right = static_cast<int>(std::floor(screenX(inside.x + inside.w - margin))) - 1;
    const int bottom = static_cast<int>(std::floor(screenY(inside.y + inside.h - margin))) - 1;
    // A thin core can be used up by the margins; it then counts as hiding nothing.
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

// The texture cache has to be constructed before the text cache, which asks it whether the
// renderer is software. Members are built in the order the class declares them, not in the order
// of this list.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::function<SDL_Surface*()> screenPixels)
    : renderer(renderer),
      screenPixels(std::move(screenPixels)),
      textures(renderer),
      texts(renderer, textures.IsSoftware()) {}

// The steps depend on each other: pictures load before items look them up, turned copies are
// finished before anything is drawn, and `kept` is compared with the new frame before it is
// replaced.
void SdlRenderer::Draw(const DrawFrame& frame) {
    LoadNewSprites(frame);
    ops.clear();
    // The clear is a black fill like any other, so the compositor skips what the scene covers.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // The clear has to stay the first op, because a backdrop takes its place at the front of the
    // list further down.
    DrawOp clear;
    clear.target = {0, 0, width, height};
    clear.paint = {0, 0, 0, 255, true};
    clear.opaqueArea = clear.target;
    ops.push_back(clear);
    const bool software = compositing && textures.IsSoftware();
    // Counts items from the back, across the canvases. It is zero without a kept frame or outside
    // software drawing, and that also drops any backdrop just below, so a surviving backdrop
    // implies that `kept` is there.
    const size_t unchanged = software && kept ? UnchangedItems(kept->frame, frame) : 0;
    // A backdrop holds only while every item in it is unchanged and the output has the same size.
    // It must also not end in the middle of a run of stackable pictures, since those may be drawn
    // as one composed picture that cannot be split.
    if (backdrop && (backdrop->items > unchanged || backdrop->size.x != width ||
                     backdrop->size.y != height || ContinuesStack(frame, backdrop->items))) {
        backdrop.reset();
    }
    // Items under the backdrop are not drawn: what they covered is what they covered before.
    const size_t hidden = backdrop ? backdrop->items : 0;
    std::optional<size_t> firstChangedOp;  // where the ops of the items from `unchanged` start
    std::vector<SDL_Rect> covered;
    size_t index = 0;  // of the item, across the canvases
    for (const CanvasLayer& layer : frame.layers) {
        const std::span<const DrawItem> items(layer.items);
        for (size_t i = 0; i < items.size();) {
            if (index < hidden) {
                covered.push_back(kept->covered[index]);
                ++index;
                ++i;
                continue;
            }
            // Set only when an item or stack starts exactly at `unchanged`. If a stack reaches
            // across that point the index jumps past it, the value stays empty and no backdrop is
            // taken.
            if (index == unchanged) {
                firstChangedOp = ops.size();
            }
            const size_t opsBefore = ops.size();
            const size_t end = AddItems(layer, items, i);
            SDL_Rect area{};
            // The area an item covers is the union of its ops' screen areas. Items drawn together
            // as a stack each get the area of the whole stack, so `covered` keeps one entry per
            // item and can be indexed by item in the next frame.
            for (size_t k = opsBefore; k < ops.size(); ++k) {
                const SDL_Rect opArea = ScreenArea(ops[k]);
                if (opArea.w > 0 && opArea.h > 0) {
                    SDL_UnionRect(&area, &opArea, &area);
                }
            }
            covered.insert(covered.end(), end - i, area);
            index += end - i;
            i = end;
        }
    }
    // Every turned copy of the frame at once, before any copy is drawn.
    textures.FinishTurns();
    // Without a kept frame the only region is the whole screen.
    if (software) {
        // Each region on its own: copies in one region never hide those of another.
        std::vector<SDL_Rect> regions = kept ? DirtyRegions(*kept, frame, covered, clear.target)
                                             : std::vector<SDL_Rect>{clear.target};
        long dirty = 0;
        for (const SDL_Rect& region : regions) {
            dirty += static_cast<long>(region.w) * region.h;
        }
        // The whole screen: then keeping the picture costs only reading it back.
        const bool whole = dirty >= static_cast<long>(width) * height;
        if (backdrop) {
            // Taken only on the second whole-screen redraw in a row with the same number of
            // unchanged items, so a single full redraw does not pay for the reading back. There
            // must also be something beneath to keep and something above to draw.
            ops.front() = backdrop->op;  // it holds the clear too
        } else if (whole && unchanged > 0 && redrawingOver == unchanged && firstChangedOp &&
                   index > unchanged) {
            TakeBackdrop(*firstChangedOp, unchanged, {width, height});
            // Taking the backdrop painted its items over the whole screen, so the remaining ops
            // have to cover the whole screen too, not just the dirty regions.
            regions = {clear.target};
        }
        // Zero means that the last frame was not a whole redraw over unchanged items, and the
        // count towards a backdrop starts again.
        redrawingOver = whole ? unchanged : 0;
        std::vector<DrawOp> drawn;
        for (const SDL_Rect& region : regions) {
            const std::vector<DrawOp> part = CompositeForSoftware(ClipToRegion(ops, region));
            drawn.insert(drawn.end(), part.begin(), part.end());
        }
        ops = std::move(drawn);
        // The next frame is compared with this one. The areas are needed as well as the items,
        // because a moved or removed item uncovers the place where it was.
        kept = DrawnFrame{frame, std::move(covered)};
    } else {
        // A frame drawn without compositing leaves nothing to compare with, so the next software
        // frame redraws everything.
        kept.reset();
    }

    Execute(ops);
    SDL_RenderSetClipRect(renderer, nullptr);
    clip.reset();
    textures.EndFrame();
    texts.EndFrame();
}

// Gathers the unknown pictures of the whole frame and asks for them in one call. A picture that
// several items use can be in the list more than once.
void SdlRenderer::LoadNewSprites(const DrawFrame& frame) {
    std::vector<std::string> names;
    for (const CanvasLayer& layer : frame.layers) {
        for (const DrawItem& item : layer.items) {
            if (item.kind == DrawKind::Image && !item.sprite.empty() &&
                !textures.IsKnown(item.sprite)) {
                names.push_back(item.sprite);
            }
        }
    }
    textures.Load(names);
}

// Tries the cheapest form first: a plain fill, a tinted fill for a one-coloured picture, one whole
// copy, and only then separate pieces for a bordered or partly filled picture. A picture that
// cannot be found draws nothing.
void SdlRenderer::AddImage(const CanvasLayer& layer, const DrawItem& item,
                           std::optional<SDL_Rect> itemClip) {
    const Affine2 toScreen = ElementToScreen(layer.canvasToScreen, item.transform);
    if (item.sprite.empty()) {
        AddFill(toScreen, item, itemClip, PaintOf(item.color, true));
        return;
    }
    Sprite* sprite = textures.Find(item.sprite);
    if (sprite == nullptr) {
        return;
    }
    if (sprite->colour) {
        // A picture of one colour (the black of a fade) is a fill of it, tinted: a fading
        // picture stretched over the window is not scaled and tinted again every frame.
        AddFill(toScreen, item, itemClip, Tinted(*sprite->colour, item.color));
        return;
    }
    const Paint paint = PaintOf(item.color, sprite->Opaque());
    const ScreenQuad whole =
        QuadOf(toScreen, {-item.size.x / 2, -item.size.y / 2, item.size.x, item.size.y});
    if (item.border && !IsUpright(whole) && item.fill >= 1) {
        // Turned pieces would not meet exactly: the panel is put together first.
        DrawOp op;
        // The target carries only the size in whole pixels; the position and angle stay in the
        // quad. The tint is passed on to NineSliceCopy, so the op keeps its default paint and does
        // not tint a second time.
        op.quad = whole;
        op.upright = false;
        op.target = {0, 0, static_cast<int>(std::lround(whole.size.x)),
                     static_cast<int>(std::lround(whole.size.y))};
        if (op.target.w > 0 && op.target.h > 0) {
            const BlitSource blit = textures.NineSliceCopy(*sprite, *item.border, item.size,
                                                           {op.target.w, op.target.h}, paint);
            op.texture = blit.texture;
            op.source = blit.region;
            op.clip = itemClip;
            if (op.texture != nullptr) {
                ops.push_back(op);
            }
        }
        return;
    }
    if (!item.border && item.fill >= 1) {
        AddPiece(*sprite, {0, 0, sprite->width, sprite->height}, whole, paint, itemClip);
        return;
    }
    // The pieces are laid out in the element's own units around its centre, and each is turned
    // into a screen quad after cropping. Without a border there is a single piece, the whole
    // picture.
    const Rect local{-item.size.x / 2, -item.size.y / 2, item.size.x, item.size.y};
    std::vector<NineSlicePiece> pieces =
        item.border ? NineSlice({sprite->width, sprite->height}, *item.border, item.size)
                    : std::vector<NineSlicePiece>{{{0, 0, sprite->width, sprite->height}, local}};
    for (const NineSlicePiece& piece : CropToFill(std::move(pieces), item.size, item.fill)) {
        AddPiece(*sprite, piece.source, QuadOf(toScreen, piece.local), paint, itemClip);
    }
}

// Returns the index of the first item not dealt with, which is at least `first` + 1, so the loop
// in Draw moves on even when nothing is drawn.
size_t SdlRenderer::AddItems(const CanvasLayer& layer, std::span<const DrawItem> items,
                             size_t first) {
    const DrawItem& item = items[first];
    // Tests the rounded channel, so an opacity under half a step of 255 counts as invisible.
    if (Channel(item.color.a) == 0) {
        return first + 1;
    }
    std::optional<SDL_Rect> itemClip;
    if (item.clip) {
        itemClip = ScreenBounds(layer.canvasToScreen, *item.clip);
        if (itemClip->w <= 0 || itemClip->h <= 0) {
            return first + 1;
        }
    }
    const size_t stacked = StackLength(items, first);
    // When AddStack declines, only this item is drawn on its own; the next call tries again with
    // the rest of the run.
    if (stacked > 1 && AddStack(layer, items.subspan(first, stacked), itemClip)) {
        return first + stacked;
    }
    if (item.kind == DrawKind::Image) {
        AddImage(layer, item, itemClip);
    } else {
        AddText(layer, item, itemClip);
    }
    return first + 1;
}

// `firstOp` is where the ops of the first changed item start and `items` is how many items lie
// below it. On failure `ops` and `backdrop` stay as they were, and the caller carries on with an
// ordinary full redraw.
void SdlRenderer::TakeBackdrop(size_t firstOp, size_t items, SDL_Point size) {
    std::optional<LockedTexture> locked = LockNewTexture(renderer, size);
    if (!locked) {
        return;
    }
    // The items under the first one that changed, over the whole screen, read back ...
    const SDL_Rect screen{0, 0, size.x, size.y};
    const std::vector<DrawOp> under(ops.begin(), ops.begin() + static_cast<ptrdiff_t>(firstOp));
    Execute(CompositeForSoftware(ClipToRegion(under, screen)));
    SDL_Surface& pixels = *locked->pixels;
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels.pixels, pixels.pitch) == 0;
    // Unlocked whether or not the reading worked, and before the texture can be copied from.
    SDL_UnlockTexture(locked->texture.get());
    if (!read) {
        return;
    }
    // ... and stand for them from now on; the screen shows them already, so this frame draws the
    // rest over all of it.
    DrawOp op;
    op.texture = locked->texture.get();
    op.pixels = locked->pixels.get();
    op.source = screen;
    op.target = screen;
    op.paint.opaque = true;
    op.opaqueArea = screen;
    // Removes the clear along with the items, as both are now on the screen and in the picture.
    // From the next frame on, Draw puts the backdrop's op where the clear stands.
    ops.erase(ops.begin(), ops.begin() + static_cast<ptrdiff_t>(firstOp));
    // The op holds plain pointers to the texture and its pixels. Moving their owners into the
    // backdrop leaves both where they are, so the op stays valid for as long as the backdrop
    // lives.
    backdrop = Backdrop{std::move(locked->texture), std::move(locked->pixels), op, items, size};
}

// With nothing kept, the next Draw counts no item as unchanged and draws the whole screen.
void SdlRenderer::Forget() {
    kept.reset();
    backdrop.reset();
    redrawingOver = 0;
}

void SdlRenderer::Prefetch(std::vector<std::string> sprites) {
    textures.Prefetch(sprites);
}

// Only whole pictures can be composed: bordered, partly filled, plain-coloured and invisible items
// are left to the ordinary path.
bool SdlRenderer::Stackable(const DrawItem& item) {
    return item.kind == DrawKind::Image && !item.sprite.empty() && !item.border && item.fill >= 1 &&
           Channel(item.color.a) > 0;
}

// Counts the items from `first` that share its transform and clip. It is 0 when the first item is
// not stackable itself, so callers test for more than 1.
size_t SdlRenderer::StackLength(std::span<const DrawItem> items, size_t first) {
    const DrawItem& bottom = items[first];
    size_t end = first;
    while (end < items.size() && Stackable(items[end]) &&
           items[end].transform == bottom.transform && items[end].clip == bottom.clip) {
        ++end;
    }
    return end - first;
}

// True when the item at `index`, counted across the canvases, could belong to the same stack as
// the one before it. The conditions must match those of StackLength, or a backdrop could end
// inside a composed picture. With layers of 3 and 4 items, index 5 becomes item 2 of the second
// layer; the first item of a layer continues nothing, as stacks stay within one layer.
bool SdlRenderer::ContinuesStack(const DrawFrame& frame, size_t index) {
    for (const CanvasLayer& layer : frame.layers) {
        if (index < layer.items.size()) {
            if (index == 0) {
                return false;
            }
            const DrawItem& below = layer.items[index - 1];
            const DrawItem& item = layer.items[index];
            return Stackable(below) && Stackable(item) && item.transform == below.transform &&
                   item.clip == below.clip;
        }
        index -= layer.items.size();
    }
    return false;
}

// Composes the pictures into one and adds that as a single piece. Returning false means that
// nothing was added and the caller has to draw the items one by one.
bool SdlRenderer::AddStack(const CanvasLayer& layer, std::span<const DrawItem> stack,
                           std::optional<SDL_Rect> itemClip) {
    if (!compositing || !textures.IsSoftware()) {
        return false;
    }
    // Every picture is centred on the element: the stack spans the largest of them.
    Vec2 extent;
    for (const DrawItem& item : stack) {
        extent = {std::max(extent.x, item.size.x), std::max(extent.y, item.size.y)};
    }
    const Affine2 toScreen = ElementToScreen(layer.canvasToScreen, stack.front().transform);
    const ScreenQuad quad = QuadOf(toScreen, {-extent.x / 2, -extent.y / 2, extent.x, extent.y});
    if (extent.x <= 0 || extent.y <= 0) {
        return false;
    }
    const bool upright = IsUpright(quad);
    // Composed at the finest detail any layer brings, each layer from the halved copy it would
    // be drawn from alone.
    std::vector<StackLayer> layers;
    float pixelsPerUnit = 0;
    bool scaled = false;
    for (const DrawItem& item : stack) {
        Sprite* sprite = textures.Find(item.sprite);
        if (sprite == nullptr || item.size.x <= 0 || item.size.y <= 0) {
            return false;
        }
        const ScreenQuad own =
            QuadOf(toScreen, {-item.size.x / 2, -item.size.y / 2, item.size.x, item.size.y});
        const SDL_Rect snapped = SnapEdges(own);
        // The size in pixels this layer would have if drawn alone, at least 1 by 1; it chooses the
        // halved copy to start from.
        const SDL_Point drawn =
            upright ? SDL_Point{std::max(snapped.w, 1), std::max(snapped.h, 1)}
                    : SDL_Point{std::max(static_cast<int>(std::lround(own.size.x)), 1),
                                std::max(static_cast<int>(std::lround(own.size.y)), 1)};
        const auto [level, region] =
            textures.Level(*sprite, {0, 0, sprite->width, sprite->height}, drawn);
        scaled = scaled || region.w != drawn.x || region.h != drawn.y;
        // The layer with the most picture pixels per unit sets the detail for all. A 200 pixel
        // region on a 100 unit item gives 2, so a 50 unit layer centred on it lands at x (100 -
        // 50) / 2 * 2 = 50 with a width of 100.
        pixelsPerUnit = std::max({pixelsPerUnit, static_cast<float>(region.w) / item.size.x,
                                  static_cast<float>(region.h) / item.size.y});
        layers.push_back({sprite, level, region, {}, PaintOf(item.color, sprite->Opaque())});
    }
    // Upright pictures copied at their own size cost little one by one, and are drawn exactly
    // so; scaled ones (a card flipping or growing) would each be scaled again every frame.
    if (upright && !scaled) {
        return false;
    }
    const auto pixels = [pixelsPerUnit](float units) {
        return static_cast<int>(std::lround(units * pixelsPerUnit));
    };
    const SDL_Point size{std::max(pixels(extent.x), 1), std::max(pixels(extent.y), 1)};
    for (size_t i = 0; i < layers.size(); ++i) {
        const Vec2 own = stack[i].size;
        layers[i].target = {pixels((extent.x - own.x) / 2), pixels((extent.y - own.y) / 2),
                            std::max(pixels(own.x), 1), std::max(pixels(own.y), 1)};
    }
    Sprite* composed = textures.Stack(layers, size);
    if (composed == nullptr) {
        return false;
    }
    // Each layer's tint and opacity went into the composed picture, so it is drawn with a default
    // paint.
    AddPiece(*composed, {0, 0, size.x, size.y}, quad, Paint{}, itemClip);
    return true;
}

// Adds one op for a region of a picture, or none when the target is empty or no texture can be
// had.
void SdlRenderer::AddPiece(Sprite& sprite, const SDL_Rect& region, const ScreenQuad& quad,
                           const Paint& paint, std::optional<SDL_Rect> itemClip) {
    DrawOp op;
    op.quad = quad;
    op.upright = IsUpright(quad);
    op.clip = itemClip;
    // In software a turned piece comes as a copy that is already turned and tinted. It is then
    // drawn like an upright picture, 1:1 from its top left corner, with the op's paint left at its
    // default.
    if (!op.upright && textures.IsSoftware()) {
        const TextureCache::Turned turned = textures.TurnedCopy(sprite, region, quad, paint);
        op.upright = true;
        op.texture = turned.texture;
        op.target = turned.target;
        op.source = {0, 0, turned.target.w, turned.target.h};
        op.opaqueArea = turned.opaqueArea;
        op.pixels = turned.pixels;
        if (op.texture != nullptr) {
            ops.push_back(op);
        }
        return;
    }
    // An upright piece gets its final place on whole pixels. For a turned one only the size counts
    // here, and Execute places it by the quad's centre and angle.
    op.target = op.upright ? SnapEdges(quad)
                           : SDL_Rect{0, 0, static_cast<int>(std::lround(quad.size.x)),
                                      static_cast<int>(std::lround(quad.size.y))};
    if (op.target.w <= 0 || op.target.h <= 0) {
        return;
    }
    const BlitSource blit = textures.Source(sprite, region, {op.target.w, op.target.h}, paint);
    if (blit.texture == nullptr) {
        return;
    }
    op.texture = blit.texture;
    op.pixels = blit.pixels;
    op.source = blit.region;
    op.paint = blit.paint;
    // The item's own opacity counts: a faded picture baked into a copy hides nothing.
    if (op.upright && paint.a == 255) {
        op.opaqueArea = OpaqueArea(sprite.opaqueCore, region, op.target, blit.level);
    }
    ops.push_back(op);
}

// Text is rendered at the pixel size it has on the screen and then copied. The opacity is not part
// of the key, so fading text keeps using the same texture.
void SdlRenderer::AddText(const CanvasLayer& layer, const DrawItem& item,
                          std::optional<SDL_Rect> itemClip) {
    const Affine2 toScreen = ElementToScreen(layer.canvasToScreen, item.transform);
    // Pixels per local unit across the text's lines: the size its glyphs take on the screen.
    const float pixelsPerUnit = std::hypot(toScreen.c, toScreen.d);
    const float wanted = item.fontSize * pixelsPerUnit;
    // Text less than one pixel high is left out.
    if (wanted < 1) {
        return;
    }
    const int pixelSize = std::min(static_cast<int>(std::lround(wanted)), TextCache::kMaxPixelSize);
    const int alignment = static_cast<int>(item.alignment);
    // The wrap width is in pixels, with 0 for no wrapping. Alignments that differ by a multiple of
    // three share a texture; the full alignment is applied by AlignText below.
    const TextKey key{item.text,
                      Fonts::FontResource(item.font),
                      pixelSize,
                      static_cast<uint32_t>(Channel(item.color.r) << 16 |
                                            Channel(item.color.g) << 8 | Channel(item.color.b)),
                      item.wrap && item.size.x > 0
                          ? static_cast<int>(std::lround(item.size.x * pixelsPerUnit))
                          : 0,
                      alignment % 3};
    TextTexture* text = texts.Get(key);
    if (text == nullptr) {
        return;
    }
    // Text rendered at the rounded size is copied 1:1; only oversized text is scaled up.
    const float blockScale = pixelSize < TextCache::kMaxPixelSize
                                 ? pixelsPerUnit
                                 : pixelsPerUnit * static_cast<float>(pixelSize) / wanted;
    const Rect local =
        AlignText({static_cast<float>(text->width), static_cast<float>(text->height)}, blockScale,
                  item.size, item.alignment);
    DrawOp op;
    op.texture = text->texture.get();
    op.pixels = text->pixels.get();
    op.source = {0, 0, text->width, text->height};
    op.quad = QuadOf(toScreen, local);
    op.upright = IsUpright(op.quad);
    op.target = op.upright ? SnapKeepingSize(op.quad)
                           : SDL_Rect{0, 0, static_cast<int>(std::lround(op.quad.size.x)),
                                      static_cast<int>(std::lround(op.quad.size.y))};
    op.paint = PaintOf(item.color, false);
    op.paint.r = op.paint.g = op.paint.b = 255;  // the colour is in the texture
    op.clip = itemClip;
    if (op.target.w > 0 && op.target.h > 0) {
        ops.push_back(op);
    }
}

// The fill runs from the left edge: a 200 unit wide item at a fill of 0.25 covers local x from
// -100 to -50. Only an upright fill with full alpha reports an opaque area, because the target of
// a turned one is not the shape it paints.
void SdlRenderer::AddFill(const Affine2& toScreen, const DrawItem& item,
                          std::optional<SDL_Rect> itemClip, const Paint& paint) {
    DrawOp op;
    op.quad = QuadOf(toScreen,
                     {-item.size.x / 2, -item.size.y / 2, item.size.x * item.fill, item.size.y});
    op.upright = IsUpright(op.quad);
    op.target = SnapEdges(op.quad);
    op.paint = paint;
    op.clip = itemClip;
    if (op.upright && op.paint.a == 255) {
        op.opaqueArea = op.target;
    }
    ops.push_back(op);
}

// Keeps the painting order while switching between two ways of drawing. Runs of ops that can be
// blitted go straight into the screen's pixels, and the rest go through SDL one at a time. Without
// a usable screen surface everything goes through SDL.
void SdlRenderer::Execute(std::span<const DrawOp> frameOps) {
    // SDL's clip and the remembered `clip` are reset together, as the single-op Execute trusts
    // `clip` to say what SDL has set.
    SDL_RenderSetClipRect(renderer, nullptr);
    clip.reset();
    SDL_Surface* screen =
        ownBlits && textures.IsSoftware() && screenPixels ? screenPixels() : nullptr;
    if (screen != nullptr && !CanBlitInto(*screen)) {
        screen = nullptr;
    }
    for (size_t i = 0; i < frameOps.size();) {
        size_t end = i;
        while (screen != nullptr && end < frameOps.size() && CanBlit(frameOps[end])) {
            ++end;
        }
        if (end == i) {
            Execute(frameOps[i]);
            ++i;
            continue;
        }
        // What SDL has queued lands first.
        SDL_RenderFlush(renderer);
        Blit(*screen, frameOps.subspan(i, end - i));
        i = end;
    }
}

void SdlRenderer::Execute(const DrawOp& op) {
    // Both sides are known to hold a clip, or both to hold none, before the rectangles are
    // compared. The clip is passed to SDL only when it differs from the last op's.
    const bool sameClip = op.clip.has_value() == clip.has_value() &&
                          (!clip || SDL_RectEquals(&*op.clip, &*clip) == SDL_TRUE);
    if (!sameClip) {
        SDL_RenderSetClipRect(renderer, op.clip ? &*op.clip : nullptr);
        clip = op.clip;
    }
    const Paint& paint = op.paint;
    const SDL_BlendMode blend = op.Blends() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (op.texture == nullptr) {
        // Turned fills too: SDL draws their triangles in the renderer's blend mode.
        SDL_SetRenderDrawBlendMode(renderer, blend);
        if (op.upright) {
            SDL_SetRenderDrawColor(renderer, paint.r, paint.g, paint.b, paint.a);
            SDL_RenderFillRect(renderer, &op.target);
            return;
        }
        const SDL_Color color{paint.r, paint.g, paint.b, paint.a};
        // The corners go round from the top left, and the two triangles share the diagonal between
        // corners 0 and 2, so together they fill the quad.
        const SDL_FPoint corners[4] = {Corner(op.quad, -1, -1), Corner(op.quad, 1, -1),
                                       Corner(op.quad, 1, 1), Corner(op.quad, -1, 1)};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i] = {corners[i], color, {0, 0}};
        }
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, vertices, 4, kIndices, 6);
        return;
    }
    // SDL stores these settings on the texture, so they are set for each copy; otherwise the tint
    // of an earlier item using the same texture would carry over.
    SDL_SetTextureColorMod(op.texture, paint.r, paint.g, paint.b);
    SDL_SetTextureAlphaMod(op.texture, paint.a);
    SDL_SetTextureBlendMode(op.texture, blend);
    if (op.upright) {
        SDL_RenderCopy(renderer, op.texture, &op.source, &op.target);
        return;
    }
    // The size is in whole pixels but the centre keeps its fraction, so a turning picture moves
    // smoothly. With no pivot given, SDL turns it about the middle of this rectangle, which is the
    // quad's centre.
    const SDL_FRect destination{op.quad.centre.x - static_cast<float>(op.target.w) / 2,
                                op.quad.centre.y - static_cast<float>(op.target.h) / 2,
                                static_cast<float>(op.target.w), static_cast<float>(op.target.h)};
    SDL_RenderCopyExF(renderer, op.texture, &op.source, &destination, op.quad.angle, nullptr,
                      SDL_FLIP_NONE);
}

}  // namespace Platform::Sdl
