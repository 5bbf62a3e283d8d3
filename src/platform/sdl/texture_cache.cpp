/*
 * Keeps decoded pictures as sprites with halved levels, and derives from them what the draws need:
 * level textures, scaled and nine-sliced copies, turned copies and composed stacks. Names pass
 * through QueueNew and the decoder into Adopt; a draw then picks a level and looks for a finished
 * copy before making one. Turned copies are only planned when asked for and get their pixels in
 * FinishTurns, which must run before they are drawn. The copies share one byte budget and one
 * frame counter, which EndFrame advances after dropping what has gone unused.
 */
#include "platform/sdl/texture_cache.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/linear_stretch.h"
#include "platform/sdl/row_workers.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface& surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &surface));
    if (texture) {
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

// Packs the paint into one number for cache keys: r 255, g 128, b 0, a 255 gives 0xFF8000FF.
uint32_t Rgba(const Paint& paint) {
    return static_cast<uint32_t>(paint.r) << 24 | static_cast<uint32_t>(paint.g) << 16 |
           static_cast<uint32_t>(paint.b) << 8 | paint.a;
}

}  // namespace

// On success the texture is still locked and the surface is a view of its memory: the caller
// writes through the view, then unlocks. The view does not own the pixels, so it must not outlive
// the texture.
std::optional<LockedTexture> LockNewTexture(SDL_Renderer* renderer, SDL_Point size) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, size.x, size.y));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) {
        return std::nullopt;
    }
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(pixels, size.x, size.y, 32, pitch,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (!view) {
        SDL_UnlockTexture(texture.get());
        return std::nullopt;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return LockedTexture{std::move(texture), std::move(view)};
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

// The scaled copies and textures go before the renderer does; the owner destroys the cache first.
TextureCache::~TextureCache() = default;

void TextureCache::QueueNew(std::span<const std::string> names, bool halve,
                            PictureDecoder::Priority priority) {
    std::vector<PictureDecoder::Request> requests;
    for (const std::string& name : names) {
        if (sprites.contains(name) || decoder.Has(name)) {
            continue;
        }
        const std::optional<std::filesystem::path> path =
            Resources::Resolve(name, ResourceKind::Picture);
        if (!path) {
            Log::Warning("Picture not found: " + name);
            // The null entry remembers the failure: the name is not resolved or logged again, and
            // Find returns null for it.
            sprites.emplace(name, nullptr);
            continue;
        }
        requests.push_back({name, *path, halve});
    }
    decoder.Queue(std::move(requests), priority);
}

void TextureCache::Adopt(DecodedPicture& picture) {
    if (!picture.surface) {
        Log::Warning("Picture could not be read: " + picture.name + " (" + picture.error + ")");
        sprites.emplace(picture.name, nullptr);
        return;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->width = picture.surface->w;
    sprite->height = picture.surface->h;
    sprite->opaqueCore = picture.opaqueCore;
    sprite->colour = UniformColour(*picture.surface);
    sprite->levels.push_back(std::move(picture.surface));
    // Without a ready half, Level makes one when a draw first needs it.
    if (picture.half) {
        sprite->levels.push_back(std::move(picture.half));
    }
    sprites.emplace(picture.name, std::move(sprite));
}

void TextureCache::Prefetch(std::span<const std::string> names) {
    QueueNew(names, true, PictureDecoder::Priority::Background);
}

void TextureCache::Load(std::span<const std::string> names) {
    QueueNew(names, false, PictureDecoder::Priority::Urgent);
    for (DecodedPicture& picture : decoder.Take(names)) {
        Adopt(picture);
    }
}

Sprite* TextureCache::Find(std::string_view name) {
    auto found = sprites.find(name);
    if (found == sprites.end()) {
        const std::string key(name);
        Load(std::span(&key, 1));
        found = sprites.find(name);
    }
    // Relies on Load leaving an entry for the name, a null one if the picture is missing or
    // unreadable.
    return found->second.get();
}

// `level` must already exist in `levels`, as it does after Level has returned it. A texture that
// could not be made is tried again on the next call.
SDL_Texture* TextureCache::LevelTexture(Sprite& sprite, size_t level) {
    if (sprite.textures.size() <= level) {
        sprite.textures.resize(level + 1);
    }
    if (!sprite.textures[level]) {
        sprite.textures[level] = MakeTexture(renderer, *sprite.levels[level]);
    }
    return sprite.textures[level].get();
}

TextureCache::ScaledKey TextureCache::ScaledKey::Of(const Sprite& sprite, size_t level,
                                                    const SDL_Rect& region, const Paint& paint) {
    ScaledKey key;
    key.sprite = &sprite;
    key.level = level;
    key.x = region.x;
    key.y = region.y;
    key.w = region.w;
    key.h = region.h;
    key.rgba = Rgba(paint);
    return key;
}

// Whatever changes a copy's pixels has to be in this tuple, or two different copies would count as
// one and the wrong one would be drawn. has_value() is compared too, so that no border and a
// default border stay distinct.
bool TextureCache::ScaledKey::operator<(const ScaledKey& other) const {
    const auto values = [](const ScaledKey& key) {
        const NineSliceBorder b = key.border.value_or(NineSliceBorder{});
        return std::make_tuple(key.sprite, key.level, key.x, key.y, key.w, key.h, key.width,
                               key.height, key.rgba, key.border.has_value(), b.left, b.bottom,
                               b.right, b.top, key.elementSize.x, key.elementSize.y, key.angle,
                               key.quadSize.x, key.quadSize.y);
    };
    return values(*this) < values(other);
}

std::pair<size_t, SDL_Rect> TextureCache::Level(Sprite& sprite, const SDL_Rect& region,
                                                SDL_Point size) {
    // The smallest halved copy that still has at least the pixels drawn.
    size_t level = 0;
    // The smaller ratio decides, so neither side ends up with fewer pixels than are drawn. A
    // region of 800x400 drawn at 150x100 gives ratios 5.3 and 4: two halvings, level 2, where the
    // region is 200x100.
    float reduction =
        std::min(static_cast<float>(region.w) / static_cast<float>(std::max(size.x, 1)),
                 static_cast<float>(region.h) / static_cast<float>(std::max(size.y, 1)));
    while (reduction >= 2) {
        SDL_Surface& current = *sprite.levels[level];
        if (current.w < 2 || current.h < 2) {
            break;
        }
        if (sprite.levels.size() == level + 1) {
            SurfacePtr half = Halve(current);
            if (!half) {
                break;
            }
            sprite.levels.push_back(std::move(half));
        }
        ++level;
        reduction /= 2;
    }
    const SDL_Surface& surface = *sprite.levels[level];
    // The region is rounded outwards so no wanted pixel is lost: columns 5 to 10 at level 1 (x 5,
    // w 6) become columns 2 to 5. The clamps keep at least one pixel and stay inside the level.
    const int step = 1 << level;
    const int left = std::min(region.x / step, surface.w - 1);
    const int top = std::min(region.y / step, surface.h - 1);
    const int right = std::clamp((region.x + region.w + step - 1) / step, left + 1, surface.w);
    const int bottom = std::clamp((region.y + region.h + step - 1) / step, top + 1, surface.h);
    return {level, {left, top, right - left, bottom - top}};
}

// Returns the level's own texture when the renderer scales or no scaling is needed; otherwise a
// copy already at the drawn size.
BlitSource TextureCache::Source(Sprite& sprite, const SDL_Rect& region, SDL_Point size,
                                const Paint& paint) {
    size.x = std::max(size.x, 1);
    size.y = std::max(size.y, 1);
    const auto [level, levelRegion] = Level(sprite, region, size);
    const bool sameSize = levelRegion.w == size.x && levelRegion.h == size.y;
    if (!software || sameSize) {
        return {LevelTexture(sprite, level), levelRegion, paint, level, sprite.levels[level].get()};
    }
    // The paint is left for the draw to apply; a plain one in the key lets one copy serve while
    // the picture fades or changes tint.
    ScaledKey key = ScaledKey::Of(sprite, level, levelRegion, Paint{});
    key.width = size.x;
    key.height = size.y;
    const ScaledCopy* copy = ScaledTexture(key, *sprite.levels[level]);
    if (copy == nullptr) {
        return {};
    }
    return {copy->texture.get(), {0, 0, size.x, size.y}, paint, level, copy->pixels.get()};
}

// Unlike Source, this draws the paint into the copy, so the paint is part of the key and the
// returned source carries a plain one; applying it again would tint twice.
BlitSource TextureCache::NineSliceCopy(Sprite& sprite, const NineSliceBorder& border,
                                       Vec2 elementSize, SDL_Point size, const Paint& paint) {
    size.x = std::max(size.x, 1);
    size.y = std::max(size.y, 1);
    ScaledKey key = ScaledKey::Of(sprite, 0, {}, paint);
    key.width = size.x;
    key.height = size.y;
    key.border = border;
    key.elementSize = elementSize;
    const auto from = [size](const ScaledCopy* copy) {
        return copy == nullptr ? BlitSource{}
                               : BlitSource{copy->texture.get(),
                                            {0, 0, size.x, size.y},
                                            Paint{},
                                            0,
                                            copy->pixels.get()};
    };
    if (const ScaledCopy* cached = Cached(key)) {
        return from(cached);
    }
    if (elementSize.x <= 0 || elementSize.y <= 0) {
        return {};
    }
    return from(Drawn(key, size, [&](SDL_Surface& copy) {
        // Clear where no piece lies (the texture's pixels are not).
        SDL_FillRect(&copy, nullptr, 0);
        // Each piece scaled into place; edges rounded once, so neighbours share them.
        const float scaleX = static_cast<float>(size.x) / elementSize.x;
        const float scaleY = static_cast<float>(size.y) / elementSize.y;
        for (const NineSlicePiece& piece :
             NineSlice({sprite.width, sprite.height}, border, elementSize)) {
            // Local positions are measured from the element's middle. With an element 100 wide
            // drawn 200 wide, a piece from -50 to -40 covers columns 0 to 19, and its neighbour
            // starts at 20.
            const auto column = [&](float x) {
                return static_cast<int>(std::lround((x + elementSize.x / 2) * scaleX));
            };
            // Local y grows upwards and rows downwards, hence the subtraction; the piece's top
            // edge is local.y plus its height.
            const auto row = [&](float y) {
                return static_cast<int>(std::lround((elementSize.y / 2 - y) * scaleY));
            };
            SDL_Rect target{column(piece.local.x), row(piece.local.y + piece.local.height), 0, 0};
            target.w = column(piece.local.x + piece.local.width) - target.x;
            target.h = row(piece.local.y) - target.y;
            if (target.w <= 0 || target.h <= 0) {
                continue;
            }
            const auto [level, region] = Level(sprite, piece.source, {target.w, target.h});
            StretchLinear(*sprite.levels[level], region, copy, target, paint);
        }
    }));
}

// Finds a copy and marks it as used in this frame. Copies start in `fresh` and move to `copies`
// once a later frame draws them; one drawn twice in the frame that made it stays in `fresh`.
const TextureCache::ScaledCopy* TextureCache::Cached(const ScaledKey& key) {
    const auto found = scaled.find(key);
    if (found == scaled.end()) {
        return nullptr;
    }
    CopyPlace& place = found->second;
    // Drawn again in a later frame: no longer fresh.
    CopyList& list = place.list == &fresh && place.copy->made != frame ? copies : *place.list;
    // Splicing relinks the node without moving the copy, so stored iterators and returned pointers
    // stay valid. The most recently used copy is at the front, the order DropUnused depends on.
    list.splice(list.begin(), *place.list, place.copy);
    place.list = &list;
    place.copy->lastUsed = frame;
    return &*place.copy;
}

// Finds or plans the copy and says where it lands on screen. The texture is null if a new copy
// would have empty bounds or no texture could be locked; the position is filled in even then.
TextureCache::Turned TextureCache::TurnedCopy(Sprite& sprite, const SDL_Rect& region,
                                              const ScreenQuad& quad, const Paint& paint) {
    const ScreenQuad turn = QuantisedTurn(quad);
    const SDL_Point size{std::max(static_cast<int>(std::lround(turn.size.x)), 1),
                         std::max(static_cast<int>(std::lround(turn.size.y)), 1)};
    const auto [level, levelRegion] = Level(sprite, region, size);
    // The centre is left out of the key: a picture that moves without turning or changing size
    // reuses its copy.
    ScaledKey key = ScaledKey::Of(sprite, level, levelRegion, paint);
    key.angle = turn.angle;
    key.quadSize = turn.size;
    // Made about a pixel corner, then moved by whole pixels.
    const SDL_Rect bounds = TurnedBounds(turn.size, turn.angle, {});
    const SDL_Point centre{static_cast<int>(turn.centre.x), static_cast<int>(turn.centre.y)};
    Turned result{
        nullptr, {centre.x + bounds.x, centre.y + bounds.y, bounds.w, bounds.h}, std::nullopt};
    if (paint.a == 255) {
        // The opaque core in the halved copy's pixels: the blocks wholly inside it.
        const int block = 1 << level;
        const SDL_Rect& core = sprite.opaqueCore;
        // The near edges round up and the far edges down. At level 2 (blocks of 4) a core from x
        // 10, 30 wide, gives x0 3 and width 40 / 4 - 3 = 7, source pixels 12 to 39.
        const int x0 = (core.x + block - 1) / block;
        const int y0 = (core.y + block - 1) / block;
        const SDL_Rect levelCore{x0, y0, (core.x + core.w) / block - x0,
                                 (core.y + core.h) / block - y0};
        result.opaqueArea =
            TurnedOpaqueArea(levelCore, levelRegion, turn.size, turn.angle,
                             {static_cast<float>(centre.x), static_cast<float>(centre.y)});
    }
    if (const ScaledCopy* cached = Cached(key)) {
        result.texture = cached->texture.get();
        result.pixels = cached->pixels.get();
        return result;
    }
    if (bounds.w <= 0 || bounds.h <= 0) {
        return result;
    }
    // Turned straight into the texture's own pixels, which stay locked until FinishTurns writes
    // them with the frame's other turns.
    std::optional<LockedTexture> locked = LockNewTexture(renderer, {bounds.w, bounds.h});
    if (!locked) {
        return result;
    }
    const TurnPlan plan(*locked->pixels, *sprite.levels[level], levelRegion, turn.size, turn.angle,
                        {});
    // The raw pointers stay valid after the moves below, because moving the owners leaves the
    // texture and surface where they are.
    pendingTurns.push_back({locked->texture.get(), locked->pixels.get(), plan, paint});
    const ScaledCopy* made =
        Keep(key, std::move(locked->texture), std::move(locked->pixels),
             static_cast<size_t>(bounds.w) * static_cast<size_t>(bounds.h) * 4);
    result.texture = made->texture.get();
    result.pixels = made->pixels.get();
    return result;
}

void TextureCache::FinishTurns() {
    if (pendingTurns.empty()) {
        return;
    }
    // Bands of a few rows from every turn, so that each worker gets a fair share of the frame
    // however the cards' sizes differ.
    struct Band {
        const PendingTurn* turn;
        int begin;
        int end;
    };
    constexpr size_t kBandPixels = 4096;
    std::vector<Band> bands;
    size_t pixels = 0;
    for (const PendingTurn& turn : pendingTurns) {
        const int rows = turn.plan.Rows();
        if (rows == 0) {
            continue;
        }
        // A turn 200 pixels wide gets bands of 4096 / 200 = 20 rows, so 130 rows make seven bands,
        // the last of 10. Wider than 4096 pixels, a band is still one row.
        const int step = static_cast<int>(
            std::max<size_t>(kBandPixels / static_cast<size_t>(std::max(turn.plan.Width(), 1)), 1));
        for (int begin = 0; begin < rows; begin += step) {
            bands.push_back({&turn, begin, std::min(rows, begin + step)});
        }
        pixels += turn.plan.Pixels();
    }
    RowWorkers::Shared().Run(static_cast<int>(bands.size()), pixels, [&bands](int first, int last) {
        for (int i = first; i < last; ++i) {
            const Band& band = bands[static_cast<size_t>(i)];
            // No two bands share a row of the same turn, so workers need no lock. The paint
            // multiplies pixels in place and so has to follow the write of the same rows.
            band.turn->plan.WriteRows(band.begin, band.end);
            if (!band.turn->paint.IsPlain()) {
                ModulateRows(*band.turn->view, band.turn->paint, band.begin, band.end);
            }
        }
    });
    // The unlocking counts on Run having finished all the bands. Turns without rows were skipped
    // above but are unlocked here too.
    for (const PendingTurn& turn : pendingTurns) {
        SDL_UnlockTexture(turn.texture);
    }
    pendingTurns.clear();
}

// Composes the layers, first one lowest, into a sprite with levels like a loaded picture's. It is
// cached by its layers, in order, and the canvas size; the cache owns it and EndFrame drops it
// once unused.
Sprite* TextureCache::Stack(std::span<const StackLayer> layers, SDL_Point size) {
    StackKey key{{}, {size.x, size.y}};
    for (const StackLayer& layer : layers) {
        key.first.emplace_back(layer.sprite, layer.level, layer.region.x, layer.region.y,
                               layer.region.w, layer.region.h, layer.target.x, layer.target.y,
                               layer.target.w, layer.target.h, Rgba(layer.paint));
    }
    if (const auto found = stacks.find(key); found != stacks.end()) {
        found->second.lastUsed = frame;
        return found->second.sprite.get();
    }
    SurfacePtr canvas(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) {
        return nullptr;
    }
    for (const StackLayer& layer : layers) {
        SDL_Surface& source = *layer.sprite->levels[layer.level];
        if (layer.region.w == layer.target.w && layer.region.h == layer.target.h) {
            DrawOver(*canvas, layer.target, source, {layer.region.x, layer.region.y}, layer.paint);
            continue;
        }
        // Scaled with a plain paint, since DrawOver applies the layer's own and it must count only
        // once.
        SurfacePtr scaledLayer(SDL_CreateRGBSurfaceWithFormat(0, layer.target.w, layer.target.h, 32,
                                                              SDL_PIXELFORMAT_ARGB8888));
        if (!scaledLayer) {
            return nullptr;
        }
        StretchLinear(source, layer.region, *scaledLayer, {0, 0, layer.target.w, layer.target.h},
                      Paint{});
        DrawOver(*canvas, layer.target, *scaledLayer, {0, 0}, layer.paint);
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->width = size.x;
    sprite->height = size.y;
    // What it hides when drawn turned (its card, not the shadow around it).
    sprite->opaqueCore = OpaqueCore(*canvas);
    sprite->levels.push_back(std::move(canvas));
    Sprite* result = sprite.get();
    stacks.emplace(std::move(key), StackEntry{std::move(sprite), frame});
    ++stacksMade;
    return result;
}

const TextureCache::ScaledCopy* TextureCache::ScaledTexture(const ScaledKey& key,
                                                            SDL_Surface& source) {
    if (const ScaledCopy* cached = Cached(key)) {
        return cached;
    }
    const SDL_Rect region{key.x, key.y, key.w, key.h};
    return Drawn(key, {key.width, key.height}, [&](SDL_Surface& copy) {
        StretchLinear(source, region, copy, {0, 0, copy.w, copy.h}, Paint{});
    });
}

// `draw` has to write or clear the whole surface, because a newly locked texture holds no defined
// pixels. On failure nothing is stored and a later call tries again.
const TextureCache::ScaledCopy* TextureCache::Drawn(const ScaledKey& key, SDL_Point size,
                                                    const std::function<void(SDL_Surface&)>& draw) {
    std::optional<LockedTexture> locked = LockNewTexture(renderer, size);
    if (!locked) {
        return nullptr;
    }
    draw(*locked->pixels);
    SDL_UnlockTexture(locked->texture.get());
    return Keep(key, std::move(locked->texture), std::move(locked->pixels),
                static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
}

// The key must not be stored yet, which the callers make sure of by trying Cached first: emplace
// would keep the old entry while the new copy joined the list. The bytes added here are taken off
// in DropUnused.
const TextureCache::ScaledCopy* TextureCache::Keep(const ScaledKey& key, TexturePtr texture,
                                                   SurfacePtr pixels, size_t bytes) {
    scaledBytes += bytes;
    ++copiesMade;
    fresh.push_front(ScaledCopy{key, std::move(texture), std::move(pixels), bytes, frame, frame});
    scaled.emplace(key, CopyPlace{&fresh, fresh.begin()});
    return &fresh.front();
}

// Pending turns are finished first, while the surfaces they read and write still exist. `fresh` is
// trimmed before `copies`, so over budget the copies not yet drawn in a second frame are the first
// to go. The counter moves last, as the checks compare with the frame just drawn.
void TextureCache::EndFrame() {
    FinishTurns();
    DropUnused(fresh, kFreshUnusedFrames);
    DropUnused(copies, kUnusedFrames);
    std::erase_if(stacks, [this](const auto& entry) {
        return entry.second.lastUsed + kUnusedFrames < frame;
    });
    ++frame;
}

// Lists are ordered by last use, so the first copy that may stay ends the loop. With a limit of 10
// in frame 50, within budget, a copy last used in frame 40 stays and one from frame 39 goes.
void TextureCache::DropUnused(CopyList& list, uint64_t unusedFrames) {
    // Oldest first: over budget, even recently used copies go until the rest fits; copies drawn in
    // this frame stay.
    while (!list.empty()) {
        const ScaledCopy& oldest = list.back();
        if (oldest.lastUsed == frame ||
            (oldest.lastUsed + unusedFrames >= frame && scaledBytes <= kScaledBudgetBytes)) {
            break;
        }
        // `oldest` refers into the list, so its size and key are used before pop_back destroys it.
        scaledBytes -= oldest.bytes;
        scaled.erase(oldest.key);
        list.pop_back();
    }
}

}  // namespace Platform::Sdl
