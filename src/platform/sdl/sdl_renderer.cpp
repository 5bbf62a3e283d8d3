#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/draw_geometry.h"

namespace Platform::Sdl {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

Paint PaintOf(const Color& color, bool opaqueSource) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a), opaqueSource};
}

SDL_FPoint Corner(const ScreenQuad& quad, float alongX, float alongY) {
    const double radians = quad.angle * M_PI / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float x = alongX * quad.size.x / 2;
    const float y = alongY * quad.size.y / 2;
    return {quad.centre.x + x * cosine - y * sine, quad.centre.y + x * sine + y * cosine};
}

SDL_Rect ScreenBounds(const Affine2& canvasToScreen, const Rect& canvasRect) {
    const Vec2 a = canvasToScreen.Apply({canvasRect.x, canvasRect.y});
    const Vec2 b =
        canvasToScreen.Apply({canvasRect.x + canvasRect.width, canvasRect.y + canvasRect.height});
    const int left = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int top = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int right = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int bottom = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {left, top, right - left, bottom - top};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer(renderer), textures(renderer), texts(renderer) {}

void SdlRenderer::Draw(const DrawFrame& frame) {
    LoadNewSprites(frame);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const CanvasLayer& layer : frame.layers) {
        for (const DrawItem& item : layer.items) {
            if (Channel(item.color.a) == 0 || !SetClip(layer, item)) {
                continue;
            }
            if (item.kind == DrawKind::Image) {
                DrawImage(layer, item);
            } else {
                DrawText(layer, item);
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clip.reset();
    textures.EndFrame();
    texts.EndFrame();
    ++framesDrawn;
}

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

bool SdlRenderer::SetClip(const CanvasLayer& layer, const DrawItem& item) {
    std::optional<SDL_Rect> wanted;
    if (item.clip) {
        wanted = ScreenBounds(layer.canvasToScreen, *item.clip);
        if (wanted->w <= 0 || wanted->h <= 0) {
            return false;
        }
    }
    const bool same = wanted.has_value() == clip.has_value() &&
                      (!wanted || SDL_RectEquals(&*wanted, &*clip) == SDL_TRUE);
    if (!same) {
        SDL_RenderSetClipRect(renderer, wanted ? &*wanted : nullptr);
        clip = wanted;
    }
    return true;
}

void SdlRenderer::DrawImage(const CanvasLayer& layer, const DrawItem& item) {
    const Affine2 toScreen = ElementToScreen(layer.canvasToScreen, item.transform);
    if (item.sprite.empty()) {
        Fill(toScreen, item);
        return;
    }
    Sprite* sprite = textures.Find(item.sprite);
    if (sprite == nullptr) {
        return;
    }
    const Paint paint = PaintOf(item.color, sprite->opaque);
    const auto drawPiece = [&](const SDL_Rect& region, const Rect& local) {
        const ScreenQuad quad = QuadOf(toScreen, local);
        const bool upright = IsUpright(quad);
        const SDL_Rect target = upright ? SnapEdges(quad)
                                        : SDL_Rect{0, 0, static_cast<int>(std::lround(quad.size.x)),
                                                   static_cast<int>(std::lround(quad.size.y))};
        if (target.w <= 0 || target.h <= 0) {
            return;
        }
        Copy(textures.Source(*sprite, region, {target.w, target.h}), quad, target, upright, paint);
    };
    if (item.border) {
        for (const NineSlicePiece& piece :
             NineSlice({sprite->width, sprite->height}, *item.border, item.size)) {
            drawPiece(piece.source, piece.local);
        }
    } else {
        drawPiece({0, 0, sprite->width, sprite->height},
                  {-item.size.x / 2, -item.size.y / 2, item.size.x, item.size.y});
    }
}

void SdlRenderer::DrawText(const CanvasLayer& layer, const DrawItem& item) {
    const Affine2 toScreen = ElementToScreen(layer.canvasToScreen, item.transform);
    // Pixels per local unit across the text's lines: the size its glyphs take on the screen.
    const float pixelsPerUnit = std::hypot(toScreen.c, toScreen.d);
    const float wanted = item.fontSize * pixelsPerUnit;
    if (wanted < 1) {
        return;
    }
    const int pixelSize = std::min(static_cast<int>(std::lround(wanted)), TextCache::kMaxPixelSize);
    const int alignment = static_cast<int>(item.alignment);
    TextKey key{item.text,
                kDefaultFont,
                pixelSize,
                static_cast<uint32_t>(Channel(item.color.r) << 16 | Channel(item.color.g) << 8 |
                                      Channel(item.color.b)),
                item.size.x > 0 ? static_cast<int>(std::lround(item.size.x * pixelsPerUnit)) : 0,
                alignment % 3};
    const TextTexture* text = texts.Get(key);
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
    const ScreenQuad quad = QuadOf(toScreen, local);
    const bool upright = IsUpright(quad);
    const SDL_Rect target = upright ? SnapKeepingSize(quad)
                                    : SDL_Rect{0, 0, static_cast<int>(std::lround(quad.size.x)),
                                               static_cast<int>(std::lround(quad.size.y))};
    if (target.w <= 0 || target.h <= 0) {
        return;
    }
    Copy({text->texture.get(), {0, 0, text->width, text->height}}, quad, target, upright,
         PaintOf(item.color, false));
}

void SdlRenderer::Fill(const Affine2& toScreen, const DrawItem& item) {
    const ScreenQuad quad =
        QuadOf(toScreen, {-item.size.x / 2, -item.size.y / 2, item.size.x, item.size.y});
    const Paint paint = PaintOf(item.color, false);
    if (IsUpright(quad)) {
        const SDL_Rect target = SnapEdges(quad);
        SDL_SetRenderDrawBlendMode(renderer,
                                   paint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, paint.r, paint.g, paint.b, paint.a);
        SDL_RenderFillRect(renderer, &target);
        return;
    }
    const SDL_Color color{paint.r, paint.g, paint.b, paint.a};
    const SDL_FPoint corners[4] = {Corner(quad, -1, -1), Corner(quad, 1, -1), Corner(quad, 1, 1),
                                   Corner(quad, -1, 1)};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {corners[i], color, {0, 0}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, kIndices, 6);
}

void SdlRenderer::Copy(const BlitSource& source, const ScreenQuad& quad, const SDL_Rect& target,
                       bool upright, const Paint& paint) {
    if (source.texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(source.texture, paint.r, paint.g, paint.b);
    SDL_SetTextureAlphaMod(source.texture, paint.a);
    // Opaque pictures at full opacity are copied without blending, much faster in software.
    SDL_SetTextureBlendMode(
        source.texture, paint.opaque && paint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (upright) {
        SDL_RenderCopy(renderer, source.texture, &source.region, &target);
        return;
    }
    const SDL_FRect destination{quad.centre.x - static_cast<float>(target.w) / 2,
                                quad.centre.y - static_cast<float>(target.h) / 2,
                                static_cast<float>(target.w), static_cast<float>(target.h)};
    SDL_RenderCopyExF(renderer, source.texture, &source.region, &destination, quad.angle, nullptr,
                      SDL_FLIP_NONE);
}

}  // namespace Platform::Sdl
