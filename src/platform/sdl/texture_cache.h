#pragma once
// TextureCache: the pictures of the assets as textures of one SDL renderer, loaded on first use
// through the resources resolver and kept by sprite name for the life of the cache.
//
// - Loading (picture_decoder.h): Load(names) decodes every picture that is not loaded yet at
//   once, on the calling thread and the decoder's workers (decoding is most of the time before a
//   screen's first frame), and waits for those alone, wherever they stand in the decoder's queue.
//   A name that cannot be found or read is logged once and is drawn as nothing. Prefetch(names)
//   queues pictures to decode in the background, in the order given, after those queued before,
//   with each one's first halved copy (card pictures are drawn at half their size); a Load or Find
//   that needs one of them takes it as soon as it is done, or decodes it at once if no worker has
//   started it.
// - Scaling: a picture drawn at less than half its size is taken from a halved copy (2x2
//   averages weighted by opacity, like a GPU's mipmaps), so small card art stays smooth; every
//   texture filters linearly.
// - On a software renderer, where scaling while copying is slow, a picture drawn at a size other
//   than its own is scaled once into a copy of exactly that size (untinted: the renderer's own
//   blits apply the tint while copying, software_blit.h). Copies are kept while they are drawn and
//   dropped kUnusedFrames frames after their last use, or sooner when they hold more than
//   kScaledBudgetBytes, so a still frame costs only plain copies. They are kept in order of last
//   use, so ending a frame looks only at the copies it drops. A new copy not drawn again in the
//   next frame is dropped then (kFreshUnusedFrames): it belongs to a picture that keeps changing (a
//   fade, a growing panel, a card turning) and will not come back to that size, colour or angle;
//   and every copy alive makes destroying another one slower inside SDL (each surface drawn to the
//   screen is on a list of the screen's that destroying walks from the newest), so copies that come
//   and go must go while they are young.
// - Turned copies are made for a quantised turn (draw_geometry.h's QuantisedTurn), so a card
//   that glides without turning is copied from one turned copy.
// - Stacks: pictures drawn over each other at one place (a card's shadow, front and face),
//   turned or at a changing size, are composed once, upright and at their own detail, into one
//   picture that is turned or scaled as one, instead of each being turned or scaled every frame.
//   Kept while drawn, dropped kUnusedFrames frames after their last use.
// - Each picture knows its opaque core: a large rectangle of fully opaque pixels, which the
//   software compositor copies without blending.
// Main thread only (apart from the decoding workers it runs itself).

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/sdl/compositor.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {

// A new streaming ARGB8888 texture with its pixels locked, and a surface over those pixels. On
// the software renderer they are the texture's own and stay where they are, so the surface still
// reads them once the texture is unlocked (for the renderer's own blits).
struct LockedTexture {
    TexturePtr texture;
    SurfacePtr pixels;
};
// None when it cannot be had (nothing is left locked then).
std::optional<LockedTexture> LockNewTexture(SDL_Renderer* renderer, SDL_Point size);

// A loaded picture: its size in pixels, its opaque core, and its halved copies.
struct Sprite {
    int width = 0;
    int height = 0;
    SDL_Rect opaqueCore{};  // empty when no pixel is opaque
    bool Opaque() const { return opaqueCore.w == width && opaqueCore.h == height; }
    // Every pixel's colour (ARGB) when they all have one: the picture is drawn as a fill.
    std::optional<uint32_t> colour;
    std::vector<SurfacePtr> levels;    // level 0 is the picture itself (ARGB8888)
    std::vector<TexturePtr> textures;  // one per level, made on first use
};

// What to copy: a texture, the rectangle of it, the paint still to apply while copying, and the
// halved copy it comes from (0: the picture itself).
struct BlitSource {
    SDL_Texture* texture = nullptr;
    SDL_Rect region{};
    Paint paint;
    size_t level = 0;
    SDL_Surface* pixels = nullptr;  // the texture's
};

// One picture of a stack: a region of one of its halved copies, where it lands in the stack's
// pixels (scaled to fit), and its paint.
struct StackLayer {
    Sprite* sprite = nullptr;
    size_t level = 0;
    SDL_Rect region{};
    SDL_Rect target{};
    Paint paint;
};

class TextureCache {
public:
    static constexpr uint64_t kUnusedFrames = 30;  // half a second at 60 fps
    static constexpr uint64_t kFreshUnusedFrames = 1;
    static constexpr size_t kScaledBudgetBytes = 96u << 20;  // a few screens' worth

    explicit TextureCache(SDL_Renderer* renderer);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    bool IsSoftware() const { return software; }

    // Decodes the pictures of these names that are not loaded yet, in parallel, and waits for them.
    void Load(std::span<const std::string> names);
    // Queues the pictures of these names that are not loaded or queued yet, to be decoded in the
    // background.
    void Prefetch(std::span<const std::string> names);
    // The picture, loaded now if needed; null when it cannot be had.
    Sprite* Find(std::string_view name);
    bool IsKnown(std::string_view name) const { return sprites.contains(name); }

    // What to copy to draw `region` (pixels of the picture) at `size` pixels on the screen with
    // `paint`.
    BlitSource Source(Sprite& sprite, const SDL_Rect& region, SDL_Point size, const Paint& paint);
    // A nine-slice drawing of the sprite over an element of `elementSize` canvas units, put
    // together at `size` pixels with `paint` applied, for drawing turned: turning its pieces one
    // by one would leave seams between them. Kept like a scaled copy.
    BlitSource NineSliceCopy(Sprite& sprite, const NineSliceBorder& border, Vec2 elementSize,
                             SDL_Point size, const Paint& paint);
    // Software renderer: `region` drawn over `quad` (quantised), turned and painted once into an
    // upright copy (SDL's own turning is slow there and is redone every frame). The copy's pixels
    // land at `target`.
    struct Turned {
        SDL_Texture* texture = nullptr;
        SDL_Rect target{};
        std::optional<SDL_Rect> opaqueArea;  // screen pixels surely drawn fully opaque
        SDL_Surface* pixels = nullptr;       // the texture's
    };
    // The copy's pixels are written by FinishTurns, together with the frame's other turns: it
    // must be called before the copy is drawn.
    Turned TurnedCopy(Sprite& sprite, const SDL_Rect& region, const ScreenQuad& quad,
                      const Paint& paint);
    // Writes the pixels of the turned copies made since it was last called, sharing all their
    // rows among the row workers at once.
    void FinishTurns();

    // The layers, bottom first, composed into one picture of `size` pixels (transparent where no
    // layer lies); null when it cannot be made.
    Sprite* Stack(std::span<const StackLayer> layers, SDL_Point size);

    // The halved copy to scale `region` to `size` from, and the region in its pixels.
    std::pair<size_t, SDL_Rect> Level(Sprite& sprite, const SDL_Rect& region, SDL_Point size);

    // Ends a frame of drawing: drops the scaled copies that have gone unused.
    void EndFrame();
    // The scaled, nine-slice and turned copies alive, how many were made so far, and how many
    // stacks were composed.
    size_t ScaledCopyCount() const { return scaled.size(); }
    uint64_t CopiesMade() const { return copiesMade; }
    uint64_t StacksMade() const { return stacksMade; }

private:
    // Queues the names neither loaded nor queued yet (a name not found is recorded as such).
    void QueueNew(std::span<const std::string> names, bool halve,
                  PictureDecoder::Priority priority);
    void Adopt(DecodedPicture& picture);

    // A scaled copy of a region of one halved copy, or (with a border) a whole nine-slice drawing.
    struct ScaledKey {
        const Sprite* sprite = nullptr;
        size_t level = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the region of the halved copy
        int width = 0, height = 0;       // the copy's size
        uint32_t rgba = 0;
        std::optional<NineSliceBorder> border;
        Vec2 elementSize;
        // Turned copies: the quad's size and quantised angle.
        double angle = 0;
        Vec2 quadSize;
        static ScaledKey Of(const Sprite& sprite, size_t level, const SDL_Rect& region,
                            const Paint& paint);
        bool operator<(const ScaledKey& other) const;
    };
    struct ScaledCopy {
        ScaledKey key;
        TexturePtr texture;
        SurfacePtr pixels;  // the texture's, for the software renderer's own blits
        size_t bytes = 0;
        uint64_t made = 0;
        uint64_t lastUsed = 0;
    };
    using CopyList = std::list<ScaledCopy>;
    // A stack by its layers (picture, halved copy, region, target, paint) and its size.
    using StackKey = std::pair<std::vector<std::tuple<const Sprite*, size_t, int, int, int, int,
                                                      int, int, int, int, uint32_t>>,
                               std::pair<int, int>>;
    struct StackEntry {
        std::unique_ptr<Sprite> sprite;
        uint64_t lastUsed = 0;
    };
    struct CopyPlace {
        CopyList* list = nullptr;
        CopyList::iterator copy;
    };

    SDL_Texture* LevelTexture(Sprite& sprite, size_t level);
    // A new texture of `size` pixels, kept for `key`, its pixels written by `draw`.
    const ScaledCopy* Drawn(const ScaledKey& key, SDL_Point size,
                            const std::function<void(SDL_Surface&)>& draw);
    // Keeps a texture of `bytes` made for `key`, and its pixels, among the fresh copies.
    const ScaledCopy* Keep(const ScaledKey& key, TexturePtr texture, SurfacePtr pixels,
                           size_t bytes);
    // Drops the copies of `list` unused for more than `unusedFrames`, or over budget.
    void DropUnused(CopyList& list, uint64_t unusedFrames);
    const ScaledCopy* Cached(const ScaledKey& key);
    const ScaledCopy* ScaledTexture(const ScaledKey& key, SDL_Surface& source);

    // A turned copy made but not yet written: its texture's pixels are locked meanwhile.
    struct PendingTurn {
        SDL_Texture* texture = nullptr;
        SDL_Surface* view = nullptr;  // the locked pixels (the copy's)
        TurnPlan plan;
        Paint paint;
    };

    SDL_Renderer* renderer;
    bool software = false;
    // Null entries remember names that could not be loaded.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    PictureDecoder decoder;
    // Most recently used first: copies drawn in more than one frame, and the fresh ones.
    CopyList copies;
    CopyList fresh;
    std::map<ScaledKey, CopyPlace> scaled;
    // A stack's sprite is dropped only after every turned copy of it: those go sooner.
    std::map<StackKey, StackEntry> stacks;
    std::vector<PendingTurn> pendingTurns;
    size_t scaledBytes = 0;
    uint64_t copiesMade = 0;
    uint64_t stacksMade = 0;
    uint64_t frame = 0;
};

}  // namespace Platform::Sdl
