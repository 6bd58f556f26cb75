#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/PixelRows.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Texture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws nodes through an SDL_Renderer, in a window or into a surface.
//
// Two drawing policies. With a hardware renderer, pictures are uploaded once and tinted, scaled, rotated and
// blended by the device. With SDL's software renderer (off-screen screenshots, or a window without a GPU)
// such copies go through slow generic blitters, so a picture is instead baked to the pixels it shows (scaled,
// flipped and multiplied by its draw colour) and cached, and SDL copies the bake. Into a 32-bit surface of
// its own (off-screen frames) the renderer composes baked pictures itself instead: the fully opaque run of
// each row (found once, when the picture is baked) is a plain copy, the clear ends are skipped and only the
// rest is blended; translucent fills blend four pixels at a time; a picture's opacity is applied as it is
// drawn, so a fading picture reuses one bake; and a picture whose size changes from frame to frame (a scale
// animation) is not baked at each size but drawn scaled from its bake at its own size, nearest pixel, until
// its size holds for a second frame. Discs are cached pictures too; opaque rectangles are plain fills.
class SdlRenderer final : public Renderer, private Texture::Observer {
public:
    // How a software renderer draws pictures: composed into the target by the renderer itself (the default;
    // a 32-bit target with SDL's byte order, else as BakedSdlCopies), baked and then copied by SDL's
    // blitters, or through SDL's own tinting, scaling and blending (the slow paths). The last two are kept
    // for comparison.
    enum class Drawing { Composed, BakedSdlCopies, SdlCopies };
    // Software rendering into `target` (the caller keeps it; an RGB888 surface blends fastest). Null, with
    // one "error!" log line, when SDL refuses.
    static std::unique_ptr<SdlRenderer> createSoftware(SDL_Surface* target,
                                                       Drawing drawing = Drawing::Composed);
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
    // Starts a frame cleared to `colour` (opaque). `frameNumber` numbers the frame among the program's frames
    // (the director's count), so that frames drawn far apart, such as screenshots between waits, never count
    // as an animation; without it each frame follows the last.
    void beginFrame(Color8 colour, uint64_t frameNumber = 0);
    // Finishes the frame: all drawing reaches the target (a window also shows it).
    void endFrame();

    bool bakesPictures() const { return baking_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Bytes of baked and uploaded pictures held; the least recently drawn go first once over budget.
    size_t cachedBytes() const { return cachedBytes_; }
    void setCacheBudget(size_t bytes) { budget_ = bytes; }
    // Draws of baked pictures that found their bake cached, that had to bake, and that were drawn scaled
    // from another bake because their size was changing.
    struct CacheCounts {
        uint64_t hits = 0;
        uint64_t bakes = 0;
        uint64_t scaled = 0;
    };
    const CacheCounts& cacheCounts() const { return counts_; }
    // Most bakes of one picture kept at once (its sizes and tints); the least recently drawn go first.
    static constexpr size_t kMaxVariantsPerTexture = 1024;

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
        // When the renderer composes into its own surface: the baked pixels (textures are then made only
        // for rotated copies) and each row's opaque run.
        Image pixels;
        Image excessPixels;
        // Instead of `pixels`: the texture's own, when it is drawn as it is.
        const Image* shared = nullptr;
        std::vector<OpaqueSpan> spans;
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
        // The frame of the picture's latest draw, and the sizes (width << 32 | height) it was drawn at
        // without a bake in that frame and the one before: a size drawn in two frames in a row, or twice in
        // one, is baked.
        uint64_t lastFrame = 0;
        // Drawn in the frame before this one too.
        bool continued = false;
        std::vector<uint64_t> passingNow;
        std::vector<uint64_t> passingBefore;
    };
    // Pseudo texture id of the generated pictures (discs, translucent fills).
    static constexpr uint64_t kGenerated = 0;

    SdlRenderer(SDL_Renderer* renderer, bool baking, SDL_Surface* target);
    void textureDestroyed(uint64_t uid) override;

    AffineTransform view() const;
    // The texture's cached pictures, emptied when its pixels changed since they were made.
    Entry& entryFor(Texture& texture);
    Variant* variantFor(Texture& texture, int width, int height, Color8 colour, bool flipX, bool flipY);
    // True when the picture is changing size and this size is new: draw it scaled rather than bake it.
    bool sizeIsPassing(Entry& entry, const VariantKey& key);
    // The picture's first draw in this frame.
    void startFrame(Entry& entry);
    Variant* bake(Entry& entry, const VariantKey& key, Texture& texture);
    void trimVariants(Entry& entry);
    // Makes the variant's SDL textures from its pixels when it has none yet (composed variants).
    bool ensureTextures(Variant& variant);
    // The target rectangle that drawing may touch now (picture area and clip), in surface pixels.
    SDL_Rect composeBounds() const;
    uint32_t* surfaceRow(int y) const;
    // Executes SDL's queued drawing before the renderer writes the surface itself.
    void flushQueued();
    void compose(const Variant& v, const SDL_Rect& src, int dstX, int dstY, uint32_t alpha, BlendMode blend);
    void composeScaled(const Variant& base, const SDL_Rect& dst, bool flipX, bool flipY, uint32_t alpha,
                       BlendMode blend);
    void composeRow(uint32_t* d, const uint32_t* s, const uint32_t* excess, int n, uint32_t alpha,
                    BlendMode blend);
    Variant* uploaded(Texture& texture);
    Variant* generated(const VariantKey& key);
    Variant upload(Image straight, Image excess, bool opaque, bool invisible);
    static const Image& pixelsOf(const Variant& v);
    void release(Variant& variant);
    void evictOverBudget();
    void applyClip();
    // True while the clip rectangle is empty, so nothing drawn can show.
    bool clippedAway() const;

    SDL_Renderer* renderer_;
    bool baking_;
    // The surface composed into directly; null when SDL does all drawing (windows).
    SDL_Surface* target_ = nullptr;
    bool queued_ = false;
    CacheCounts counts_;
    std::vector<uint32_t> scratch_;
    std::vector<uint32_t> scratchExcess_;
    int outputHeight_ = 0;
    float scale_ = 1;
    Point origin_;
    uint64_t frame_ = 1;
    // The number of the frame being drawn, as the caller counts frames.
    uint64_t clock_ = 1;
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
