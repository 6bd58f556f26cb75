#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/scene/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws nodes through an SDL_Renderer, in a window or into a surface.
//
// Two drawing policies. With a hardware renderer, pictures are uploaded once and tinted, scaled, rotated and
// blended by the device. With SDL's software renderer (off-screen screenshots, or a window without a GPU)
// such copies go through slow generic blitters, so every picture is instead baked to the pixels it shows
// (scaled, flipped and multiplied by its draw colour) and cached, and drawing becomes a plain blended copy,
// or an unblended one when the baked pixels are opaque. Discs are cached pictures too; opaque rectangles are
// plain fills.
class SdlRenderer final : public Renderer, private Texture::Observer {
public:
    // Software rendering into `target` (the caller keeps it; an RGB888 surface blends fastest). Without
    // `bakePictures` every copy goes through SDL's own tinting, scaling and blending (the slow paths, kept
    // for comparison). Null, with one "error!" log line, when SDL refuses.
    static std::unique_ptr<SdlRenderer> createSoftware(SDL_Surface* target, bool bakePictures = true);
    // Rendering for a window: hardware when the system has it, else SDL's software renderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Design space to pixels: pixel x = (x − origin.x) · scale, pixel y = output height − (y − origin.y) ·
    // scale.
    void setView(float scale, Point designOrigin);
    // From the next frame on, draws only into this rectangle of the output (pixels, origin top left), which
    // then stands for the output in setView; a width or height of 0 (the default) is the whole output.
    // beginFrame still clears the whole output.
    void setPictureArea(int x, int y, int width, int height);
    // Starts a frame cleared to `colour` (opaque).
    void beginFrame(Color8 colour);
    // Finishes the frame: all drawing reaches the target (a window also shows it).
    void endFrame();

    bool bakesPictures() const { return baking_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Bytes of baked and uploaded pictures held; the least recently drawn go first once over budget.
    size_t cachedBytes() const { return cachedBytes_; }
    void setCacheBudget(size_t bytes) { budget_ = bytes; }

    void drawTexture(Texture& texture, const Rect& source, const Rect& destination,
                     const AffineTransform& transform, ColorF colour, BlendMode blend, bool flipX,
                     bool flipY) override;
    void fillRect(const Rect& rect, const AffineTransform& transform, ColorF colour) override;
    void fillDisc(Point centre, float radius, const AffineTransform& transform, ColorF colour) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;

private:
    struct Variant {
        SDL_Texture* main = nullptr;
        SDL_Texture* excess = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        bool invisible = false;
        bool premultiplied = false;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    struct VariantKey {
        uint32_t colour;
        uint32_t width;
        uint32_t height;
        uint32_t kind;
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantKeyHash {
        size_t operator()(const VariantKey& k) const;
    };
    struct Entry {
        uint32_t version = 0;
        std::unordered_map<VariantKey, Variant, VariantKeyHash> variants;
    };
    // Pseudo texture id of the generated pictures (discs, translucent fills).
    static constexpr uint64_t kGenerated = 0;

    SdlRenderer(SDL_Renderer* renderer, bool baking);
    void textureDestroyed(uint64_t uid) override;

    AffineTransform view() const;
    // The texture's cached pictures, emptied when its pixels changed since they were made.
    Entry& entryFor(Texture& texture);
    Variant* variantFor(Texture& texture, int width, int height, Color8 colour, bool flipX, bool flipY);
    Variant* uploaded(Texture& texture);
    Variant* generated(const VariantKey& key);
    Variant upload(const Image& straight, const Image& excess, bool opaque, bool invisible);
    void release(Variant& variant);
    void evictOverBudget();
    void applyClip();
    // True while the clip rectangle is empty, so nothing drawn can show.
    bool clippedAway() const;

    SDL_Renderer* renderer_;
    bool baking_;
    int outputHeight_ = 0;
    float scale_ = 1;
    Point origin_;
    uint64_t frame_ = 1;
    size_t cachedBytes_ = 0;
    size_t budget_ = 24u << 20;
    std::unordered_map<uint64_t, Entry> cache_;
    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> clips_;
    ClipRect area_{0, 0, 0, 0};
    int premultipliedBlend_ = 0;
};

}  // namespace engine
