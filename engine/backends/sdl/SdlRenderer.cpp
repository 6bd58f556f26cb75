/*
 * Draws textures, rectangles and discs through an SDL renderer and, where target_ is set, also
 * straight into that surface's pixels. A picture draw maps design units to pixels through view(),
 * then finds a Variant in cache_, a picture made for one size, tint and mirroring, or bakes or
 * uploads it on a miss. SDL queues its draws while compositing writes at once, so queued_ marks
 * pending commands and flushQueued() runs before direct writes to keep the order. beginFrame()
 * resets the clips and advances the counters; endFrame() presents, then trims the cache to its
 * budget.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backends/sdl/TextureBaker.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Bits of a variant key's kind. Pictures combine kPicture with the flips, so one mirrored both
// ways has 1 | 2 | 4 = 7; kDisc, kSolid and kUpload stand alone, which keeps their keys apart from
// pictures of equal size and colour.
constexpr uint32_t kPicture = 1;
constexpr uint32_t kFlipX = 2;
constexpr uint32_t kFlipY = 4;
constexpr uint32_t kDisc = 8;
constexpr uint32_t kSolid = 16;
constexpr uint32_t kUpload = 32;
// Baked pictures larger than this on a side are drawn scaled by SDL instead (a zoomed-in picture).
constexpr int kMaxBakedSide = 4096;

int roundPixel(float v) {
    return static_cast<int>(std::lround(v));
}

// Premultiplied blending is treated like plain alpha here because baked pictures hold straight
// pixels; drawTexture() replaces the mode for an uploaded premultiplied one. Opaque pictures drop
// blending, which would give the same pixels at a higher cost.
SDL_BlendMode straightBlend(BlendMode blend, bool opaque) {
    switch (blend) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Alpha:
        case BlendMode::PremultipliedAlpha:
            break;
    }
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Where a textured quad lands in pixels: the rectangle before rotation, its rotation about its centre in
// degrees (clockwise on screen), and whether it shows mirrored.
struct Placement {
    float x, y, width, height;
    double angle = 0;
    bool flipX = false;
    bool flipY = false;
    bool axisAligned = true;
};

// Follows the destination's two edges through the transform: ux is where the texture's width ends
// up, uy its height. Their lengths give the size and their directions the mirroring and angle.
Placement place(const Rect& destination, const AffineTransform& m, bool flipX, bool flipY) {
    // Texel (0, 0) is the destination's upper-left corner; texel x runs along local +x, texel y along local
    // −y.
    const Point corner = m.apply({destination.minX(), destination.maxY()});
    const Point ux{m.a * destination.size.width, m.b * destination.size.width};
    const Point uy{-m.c * destination.size.height, -m.d * destination.size.height};
    Placement p;
    if (m.isAxisAligned()) {
        // A negative edge means that the transform itself mirrors, and two mirrorings cancel,
        // hence the inequality: a flipped picture under a scale of -1 shows unflipped.
        p.flipX = flipX != (ux.x < 0);
        p.flipY = flipY != (uy.y < 0);
        p.width = std::fabs(ux.x);
        p.height = std::fabs(uy.y);
        p.x = std::min(corner.x, corner.x + ux.x);
        p.y = std::min(corner.y, corner.y + uy.y);
        return p;
    }
    p.axisAligned = false;
    p.width = ux.length();
    p.height = uy.length();
    // With y pointing down, the cross product of the edges is positive for an unmirrored picture.
    // The angle is taken from ux, so a mirroring has to be expressed as a vertical flip.
    const bool mirrored = ux.x * uy.y - ux.y * uy.x < 0;
    p.flipX = flipX;
    p.flipY = flipY != mirrored;
    p.angle = std::atan2(ux.y, ux.x) * 180.0 / M_PI;
    // SDL turns a picture about its centre, so the unrotated rectangle is laid around the
    // transformed centre rather than at the transformed corner.
    const Point centre = corner + (ux + uy) * 0.5f;
    p.x = centre.x - p.width / 2;
    p.y = centre.y - p.height / 2;
    return p;
}

SDL_RendererFlip flipOf(bool x, bool y) {
    return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

}  // namespace

// Each field is mixed in after a multiplication, with width and height packed into one word so
// that 20x10 and 10x20 differ. The last shift folds high bits into the low ones.
size_t SdlRenderer::VariantKeyHash::operator()(const VariantKey& k) const {
    uint64_t h = k.colour;
    h = h * 0x9e3779b97f4a7c15ULL ^ (static_cast<uint64_t>(k.width) << 32 | k.height);
    h = h * 0x9e3779b97f4a7c15ULL ^ k.kind;
    return static_cast<size_t>(h ^ (h >> 29));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(SDL_Surface* target, Drawing drawing) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    FAIL_COND_RETURN(!renderer, nullptr, "error! cannot create the software renderer: %s", SDL_GetError());
    // A 32-bit surface with SDL's byte order is composed into directly.
    const SDL_PixelFormat* format = target->format;
    // SdlCopies turns baking off. Composed writes into the surface directly, but only when its
    // masks match the 0xAARRGGBB words the row operations work on; otherwise pictures are baked
    // and SDL copies them. The renderer keeps the surface's pointer, so the surface must outlive
    // it.
    const bool bakePictures = drawing != Drawing::SdlCopies;
    const bool composable = drawing == Drawing::Composed && format->BytesPerPixel == 4 &&
                            format->Rmask == 0x00ff0000 && format->Gmask == 0x0000ff00 &&
                            format->Bmask == 0x000000ff;
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(renderer, bakePictures, composable ? target : nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    bool baking = false;
    if (renderer) {
        SDL_RendererInfo info;
        // A renderer that turns out to be software, or that cannot say what it is, gets baked
        // pictures; a real graphics device scales by itself.
        baking = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        baking = true;
    }
    FAIL_COND_RETURN(!renderer, nullptr, "error! cannot create a renderer for the window: %s",
                     SDL_GetError());
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, baking, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool baking, SDL_Surface* target)
    : renderer_(renderer), baking_(baking), target_(target) {
    // Source colour is added whole and the destination is dimmed by the source's alpha, which is
    // what premultiplied pixels need: their colour already contains the alpha.
    premultipliedBlend_ = static_cast<int>(SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    Texture::addObserver(this);
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &outputHeight_);
}

SdlRenderer::~SdlRenderer() {
    Texture::removeObserver(this);
    // Textures are released before their renderer, because SDL destroys a renderer's remaining
    // textures along with it and the pointers here would then dangle.
    for (auto& [uid, entry] : cache_) {
        for (auto& [key, variant] : entry.variants)
            release(variant);
    }
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::setView(float scale, Point designOrigin) {
    scale_ = scale;
    origin_ = designOrigin;
}

// Maps design units, y up, to pixels, y down. With scale 2, origin (10, 5) and an output 600 high,
// the point (10, 5) lands at (0, 600), the lower-left corner, and (10, 305) at (0, 0).
AffineTransform SdlRenderer::view() const {
    return {
        scale_, 0, 0, -scale_, -origin_.x * scale_, static_cast<float>(outputHeight_) + origin_.y * scale_};
}

void SdlRenderer::setPictureArea(int x, int y, int width, int height) {
    area_ = {x, y, width, height};
}

void SdlRenderer::beginFrame(Color8 colour, uint64_t frameNumber) {
    ++frame_;
    // Two counters run side by side: frame_ grows with each call and dates the variants, while
    // clock_ follows the caller's number, so drawing the same frame again does not count as a
    // further step of an animation.
    clock_ = frameNumber > 0 ? frameNumber : clock_ + 1;
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &outputHeight_);
    clips_.clear();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(renderer_);
    queued_ = true;
    // The viewport confines drawing to the area; clip rectangles are relative to it.
    if (area_.w > 0 && area_.h > 0) {
        const SDL_Rect area{area_.x, area_.y, area_.w, area_.h};
        SDL_RenderSetViewport(renderer_, &area);
        // view() measures y up from the bottom of the output, which is now the bottom of the
        // picture area.
        outputHeight_ = area_.h;
    }
}

void SdlRenderer::endFrame() {
    SDL_RenderFlush(renderer_);
    queued_ = false;
    SDL_RenderPresent(renderer_);
    // Eviction waits until the frame is presented, so no draw of this frame still needs what it
    // destroys.
    evictOverBudget();
}

// Besides freeing memory, this removes variants that borrow the texture's own pixels, whose
// pointers would dangle once the texture is gone.
void SdlRenderer::textureDestroyed(uint64_t uid) {
    auto found = cache_.find(uid);
    if (found == cache_.end()) return;
    for (auto& [key, variant] : found->second.variants)
        release(variant);
    cache_.erase(found);
}

// Resetting the variant also zeroes its byte count, so a second release would neither destroy
// twice nor subtract twice from cachedBytes_.
void SdlRenderer::release(Variant& variant) {
    if (variant.main) SDL_DestroyTexture(variant.main);
    if (variant.excess) SDL_DestroyTexture(variant.excess);
    cachedBytes_ -= variant.bytes;
    variant = {};
}

// Makes a variant from finished pixels. With target_ set they stay in memory for the compositor,
// and SDL textures are created only if ensureTextures() is called; otherwise they go up now. Empty
// pixels or a failed texture yield an invisible variant, which draws skip and which is cached like
// any other.
SdlRenderer::Variant SdlRenderer::upload(Image straight, Image excess, bool opaque, bool invisible) {
    Variant v;
    v.width = straight.width();
    v.height = straight.height();
    v.opaque = opaque;
    v.invisible = invisible;
    if (invisible || straight.empty()) {
        v.invisible = true;
        return v;
    }
    if (target_) {
        if (!opaque) v.spans = opaqueSpans(straight.data(), v.width, v.height);
        // The sizes are summed before the moves below empty the images.
        v.bytes = straight.byteSize() + excess.byteSize() + v.spans.size() * sizeof(OpaqueSpan);
        v.pixels = std::move(straight);
        v.excessPixels = std::move(excess);
        cachedBytes_ += v.bytes;
        return v;
    }
    // Opaque pictures go up without an alpha channel: SDL then copies their rows without blending.
    v.main = SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_STATIC, v.width, v.height);
    if (!v.main) {
        log(LogLevel::Error, "error! cannot create a %dx%d texture: %s", v.width, v.height, SDL_GetError());
        v.invisible = true;
        return v;
    }
    SDL_UpdateTexture(v.main, nullptr, straight.data(), v.width * 4);
    // Without baking the device stretches the picture at draw time and needs smoothing; baked
    // pictures already have their final size.
    if (!baking_) SDL_SetTextureScaleMode(v.main, SDL_ScaleModeLinear);
    v.bytes = straight.byteSize();
    // The excess is a second picture added on top of the first. If its texture cannot be created,
    // the main one is still drawn alone.
    if (!excess.empty()) {
        v.excess =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, v.width, v.height);
        if (v.excess) {
            SDL_UpdateTexture(v.excess, nullptr, excess.data(), v.width * 4);
            SDL_SetTextureBlendMode(v.excess, SDL_BLENDMODE_ADD);
            v.bytes += excess.byteSize();
        }
    }
    cachedBytes_ += v.bytes;
    return v;
}

// Used by draws that SDL must carry out, such as rotated ones, on variants whose pixels were kept
// in memory. The textures stay with the variant, so later calls return at once.
bool SdlRenderer::ensureTextures(Variant& v) {
    if (v.main) return true;
    const Image& pixels = pixelsOf(v);
    if (pixels.empty()) return false;
    v.main = SDL_CreateTexture(renderer_, v.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                               SDL_TEXTUREACCESS_STATIC, v.width, v.height);
    if (!v.main) return false;
    SDL_UpdateTexture(v.main, nullptr, pixels.data(), v.width * 4);
    if (!v.excessPixels.empty()) {
        v.excess =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, v.width, v.height);
        if (v.excess) {
            SDL_UpdateTexture(v.excess, nullptr, v.excessPixels.data(), v.width * 4);
            SDL_SetTextureBlendMode(v.excess, SDL_BLENDMODE_ADD);
        }
    }
    return true;
}

// A changed texture loses all its variants before any of them can be used, including those that
// point into its former pixels.
SdlRenderer::Entry& SdlRenderer::entryFor(Texture& texture) {
    Entry& entry = cache_[texture.getUid()];
    if (entry.version != texture.getVersion()) {
        for (auto& [key, variant] : entry.variants)
            release(variant);
        entry.variants.clear();
        entry.version = texture.getVersion();
    }
    return entry;
}

// The returned pointer is for immediate use: a later bake for the same texture may trim the
// variant, and eviction at the end of the frame may drop it.
SdlRenderer::Variant* SdlRenderer::variantFor(Texture& texture, int width, int height, Color8 colour,
                                              bool flipX, bool flipY) {
    Entry& entry = entryFor(texture);
    const VariantKey key{Image::pack(colour), static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                         kPicture | (flipX ? kFlipX : 0) | (flipY ? kFlipY : 0)};
    auto found = entry.variants.find(key);
    if (found == entry.variants.end()) return bake(entry, key, texture);
    ++counts_.hits;
    found->second.lastFrame = frame_;
    return &found->second;
}

const Image& SdlRenderer::pixelsOf(const Variant& v) {
    return v.shared ? *v.shared : v.pixels;
}

SdlRenderer::Variant* SdlRenderer::bake(Entry& entry, const VariantKey& key, Texture& texture) {
    ++counts_.bakes;
    const Image& image = texture.getImage();
    // Borrowing works only where the compositor reads pixels from memory and the bake would change
    // nothing: same size, no flip, white tint, straight alpha.
    if (target_ && static_cast<int>(key.width) == image.width() &&
        static_cast<int>(key.height) == image.height() && (key.kind & (kFlipX | kFlipY)) == 0 &&
        key.colour == Image::pack(Color8::white()) && !image.isPremultiplied()) {
        // Drawn as it is: the bake is the texture's own pixels (the entry goes when they change).
        Variant v;
        v.width = image.width();
        v.height = image.height();
        v.shared = &image;
        v.opaque = texture.isOpaque();
        if (!v.opaque) {
            v.spans = opaqueSpans(image.data(), v.width, v.height);
            // A picture without ink in any row has nothing to draw.
            v.invisible = std::all_of(v.spans.begin(), v.spans.end(),
                                      [](const OpaqueSpan& span) { return span.inkBegin == span.inkEnd; });
        }
        // Only the spans count towards the budget, as the pixels belong to the texture.
        v.bytes = v.spans.size() * sizeof(OpaqueSpan);
        cachedBytes_ += v.bytes;
        trimVariants(entry);
        auto found = entry.variants.emplace(key, std::move(v)).first;
        found->second.lastFrame = frame_;
        return &found->second;
    }
    BakedPixels baked =
        bakePixels(texture.getImage(), static_cast<int>(key.width), static_cast<int>(key.height),
                   Image::unpack(key.colour), (key.kind & kFlipX) != 0, (key.kind & kFlipY) != 0);
    trimVariants(entry);
    auto found = entry.variants
                     .emplace(key, upload(std::move(baked.straight), std::move(baked.excess), baked.opaque,
                                          baked.invisible))
                     .first;
    found->second.lastFrame = frame_;
    return &found->second;
}

// Makes room for one more variant, dropping those drawn longest ago. It must run before the
// insertion, or the new variant could push the entry over its limit.
void SdlRenderer::trimVariants(Entry& entry) {
    while (entry.variants.size() >= kMaxVariantsPerTexture) {
        auto oldest = entry.variants.begin();
        for (auto it = entry.variants.begin(); it != entry.variants.end(); ++it)
            if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        release(oldest->second);
        entry.variants.erase(oldest);
    }
}

// Moves a texture's list of passing sizes on by one frame. The list survives only if the texture
// was drawn in the frame just before: last drawn in 7 and now in 8 continues, last drawn in 5
// starts afresh.
void SdlRenderer::startFrame(Entry& entry) {
    entry.continued = entry.lastFrame + 1 == clock_;
    entry.passingBefore = entry.continued ? std::move(entry.passingNow) : std::vector<uint64_t>();
    // A vector that was moved from has unspecified contents, so it is cleared explicitly.
    entry.passingNow.clear();
    entry.lastFrame = clock_;
}

// Tells whether a size looks like one step of a scaling animation, for which a bake would be
// wasted. A picture first drawn 100 wide is baked; at 104 and 108 in the next frames it passes; if
// it stays at 108, that size is found in passingBefore and is baked.
bool SdlRenderer::sizeIsPassing(Entry& entry, const VariantKey& key) {
    if (entry.lastFrame != clock_) startFrame(entry);
    const uint64_t size = static_cast<uint64_t>(key.width) << 32 | key.height;
    const auto seen = [size](const std::vector<uint64_t>& sizes) {
        return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
    };
    if (!entry.continued || seen(entry.passingNow) || seen(entry.passingBefore)) return false;
    // The list is bounded; past the limit further new sizes are baked.
    if (entry.passingNow.size() >= kMaxVariantsPerTexture) return false;
    entry.passingNow.push_back(size);
    return true;
}

// The texture's pixels at their own size and without tint, for draws that leave scaling and
// colouring to SDL. One such variant serves all sizes and colours, so the key's other fields are
// zero.
SdlRenderer::Variant* SdlRenderer::uploaded(Texture& texture) {
    Entry& entry = entryFor(texture);
    const VariantKey key{0, 0, 0, kUpload};
    auto found = entry.variants.find(key);
    if (found == entry.variants.end()) {
        const Image& image = texture.getImage();
        Variant v = upload(image, Image(), texture.isOpaque(), false);
        v.premultiplied = image.isPremultiplied();
        found = entry.variants.emplace(key, v).first;
    }
    found->second.lastFrame = frame_;
    return &found->second;
}

// Discs and solid rectangles share one entry under a fixed id. Their pixels follow from the key
// alone, so they need no check for changes, and only the budget removes them.
SdlRenderer::Variant* SdlRenderer::generated(const VariantKey& key) {
    Entry& entry = cache_[kGenerated];
    auto found = entry.variants.find(key);
    if (found == entry.variants.end()) {
        const Color8 colour = Image::unpack(key.colour);
        Image pixels;
        if (key.kind == kDisc) {
            // A disc's key holds its radius in quarter pixels: 10 stands for 2.5.
            pixels = discPixels(static_cast<float>(key.width) / 4, colour);
        } else {
            pixels =
                Image(static_cast<int>(key.width), static_cast<int>(key.height), key.colour | 0xff000000);
        }
        const bool opaque = key.kind == kSolid;
        found = entry.variants.emplace(key, upload(pixels, Image(), opaque, false)).first;
    }
    found->second.lastFrame = frame_;
    return &found->second;
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, const Rect& destination,
                              const AffineTransform& transform, ColorF colour, BlendMode blend, bool flipX,
                              bool flipY) {
    const Color8 c = colour.toColor8();
    // Full transparency makes a draw pointless except with BlendMode::None, which overwrites what
    // lies below.
    if (c.a == 0 && blend != BlendMode::None) return;
    if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return;
    if (source.size.width <= 0 || source.size.height <= 0) return;
    if (clippedAway()) return;
    const Placement p = place(destination, view() * transform, flipX, flipY);
    if (p.width < 0.5f || p.height < 0.5f) return;

    const float sx = p.width / source.size.width;
    const float sy = p.height / source.size.height;
    const bool wholeTexture = source.origin == Point::zero() && source.size == texture.getContentSize();
    // For part of a texture the whole texture is baked at the same scale and the part cut from it,
    // so all parts of an atlas share one bake. With a texture 256 wide and a source 64 wide drawn
    // 32 wide, sx is 0.5 and the bake is 128 wide.
    int bakedW =
        wholeTexture ? roundPixel(p.width) : roundPixel(static_cast<float>(texture.getPixelsWide()) * sx);
    int bakedH =
        wholeTexture ? roundPixel(p.height) : roundPixel(static_cast<float>(texture.getPixelsHigh()) * sy);

    if (baking_ && bakedW > 0 && bakedH > 0 && bakedW <= kMaxBakedSide && bakedH <= kMaxBakedSide) {
        // Composed pictures take their opacity as they are drawn; SDL's blitters copy a picture with its
        // opacity baked in faster than they modulate one, so for them it is baked.
        const Color8 tint(c.r, c.g, c.b, target_ ? 255 : c.a);
        const uint32_t alpha = blend == BlendMode::None || !target_ ? 255 : c.a;
        Entry& entry = entryFor(texture);
        const VariantKey key{Image::pack(tint), static_cast<uint32_t>(bakedW), static_cast<uint32_t>(bakedH),
                             kPicture | (p.flipX ? kFlipX : 0) | (p.flipY ? kFlipY : 0)};
        // Done on each baked draw, not just when a size is new: a frame that only hits the cache
        // must still count as drawn, or the next new size would not be seen as continuing.
        if (entry.lastFrame != clock_) startFrame(entry);
        // sizeIsPassing() records the size it is asked about, so it stands last and runs only when
        // the cheaper conditions hold.
        const bool passing = target_ && p.axisAligned && wholeTexture && entry.variants.count(key) == 0 &&
                             sizeIsPassing(entry, key);
        if (passing) {
            ++counts_.scaled;
            // The picture at its own size is the source for all passing sizes. Its key has no
            // flips, as composeScaled() mirrors while it samples.
            Variant* base =
                variantFor(texture, texture.getPixelsWide(), texture.getPixelsHigh(), tint, false, false);
            if (!base->invisible)
                composeScaled(*base, {roundPixel(p.x), roundPixel(p.y), bakedW, bakedH}, p.flipX, p.flipY,
                              alpha, blend);
            return;
        }
        Variant* v = variantFor(texture, bakedW, bakedH, tint, p.flipX, p.flipY);
        if (v->invisible) return;
        SDL_Rect src{roundPixel(source.origin.x * sx), roundPixel(source.origin.y * sy),
                     wholeTexture ? bakedW : roundPixel(source.size.width * sx),
                     wholeTexture ? bakedH : roundPixel(source.size.height * sy)};
        // The bake is already mirrored, so the part is found from the other side. In a bake 128
        // wide, a part at 50 with width 32 moves to 128 - 50 - 32 = 46.
        if (p.flipX) src.x = bakedW - src.x - src.w;
        if (p.flipY) src.y = bakedH - src.y - src.h;
        // Position and size were rounded separately and may together reach past the bake's edge.
        src.x = std::clamp(src.x, 0, bakedW);
        src.y = std::clamp(src.y, 0, bakedH);
        src.w = std::min(src.w, bakedW - src.x);
        src.h = std::min(src.h, bakedH - src.y);
        if (src.w <= 0 || src.h <= 0) return;
        if (target_ && p.axisAligned) {
            compose(*v, src, roundPixel(p.x), roundPixel(p.y), alpha, blend);
            return;
        }
        if (!ensureTextures(*v)) return;
        // The texture is shared by draws with different settings, so mode and opacity are set
        // before each use.
        SDL_SetTextureBlendMode(v->main, straightBlend(blend, v->opaque && alpha == 255));
        SDL_SetTextureAlphaMod(v->main, static_cast<uint8_t>(alpha));
        if (v->excess) SDL_SetTextureAlphaMod(v->excess, static_cast<uint8_t>(alpha));
        queued_ = true;
        if (p.axisAligned) {
            const SDL_Rect dst{roundPixel(p.x), roundPixel(p.y), src.w, src.h};
            SDL_RenderCopy(renderer_, v->main, &src, &dst);
            if (v->excess) SDL_RenderCopy(renderer_, v->excess, &src, &dst);
        } else {
            const SDL_FRect dst{p.x, p.y, static_cast<float>(src.w), static_cast<float>(src.h)};
            // The flips are in the baked pixels already; passing them on would undo them.
            SDL_RenderCopyExF(renderer_, v->main, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
            if (v->excess)
                SDL_RenderCopyExF(renderer_, v->excess, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        return;
    }

    // Reached without baking, or when a bake would exceed kMaxBakedSide on a side: SDL then
    // scales, tints, flips and rotates the original pixels.
    Variant* v = uploaded(texture);
    if (v->invisible || !ensureTextures(*v)) return;
    queued_ = true;
    const SDL_Rect src{roundPixel(source.origin.x), roundPixel(source.origin.y),
                       roundPixel(source.size.width), roundPixel(source.size.height)};
    const SDL_FRect dst{p.x, p.y, p.width, p.height};
    SDL_BlendMode mode = straightBlend(blend, v->opaque && c.a == 255);
    uint8_t r = c.r, g = c.g, b = c.b;
    if (v->premultiplied && blend != BlendMode::None) {
        // Premultiplied colour scales with opacity too; the device adds it over what lies below.
        r = static_cast<uint8_t>(mulDiv255(r, c.a));
        g = static_cast<uint8_t>(mulDiv255(g, c.a));
        b = static_cast<uint8_t>(mulDiv255(b, c.a));
        // Additive premultiplied drawing adds the colour as it is and leaves the destination's
        // alpha alone.
        mode = blend == BlendMode::Additive
                   ? SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD)
                   : static_cast<SDL_BlendMode>(premultipliedBlend_);
    }
    SDL_SetTextureBlendMode(v->main, mode);
    SDL_SetTextureColorMod(v->main, r, g, b);
    SDL_SetTextureAlphaMod(v->main, c.a);
    SDL_RenderCopyExF(renderer_, v->main, &src, &dst, p.angle, nullptr, flipOf(p.flipX, p.flipY));
}

void SdlRenderer::fillRect(const Rect& rect, const AffineTransform& transform, ColorF colour) {
    const Color8 c = colour.toColor8();
    if (c.a == 0 || rect.size.isEmpty()) return;
    if (clippedAway()) return;
    const AffineTransform m = view() * transform;
    if (!m.isAxisAligned()) {
        const Point corners[4] = {m.apply(rect.origin), m.apply({rect.maxX(), rect.minY()}),
                                  m.apply({rect.maxX(), rect.maxY()}), m.apply({rect.minX(), rect.maxY()})};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = {{corners[i].x, corners[i].y}, {c.r, c.g, c.b, c.a}, {0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
        queued_ = true;
        return;
    }
    const Point a = m.apply(rect.origin);
    const Point b = m.apply({rect.maxX(), rect.maxY()});
    // Edges are rounded, not sizes, so neighbours meet without gap or overlap: 10.4 to 20.6 covers
    // 10 to 21, and a rectangle starting at 20.6 begins at 21.
    const int x0 = roundPixel(std::min(a.x, b.x)), x1 = roundPixel(std::max(a.x, b.x));
    const int y0 = roundPixel(std::min(a.y, b.y)), y1 = roundPixel(std::max(a.y, b.y));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // Only translucent fills are composed here. Opaque ones still go through SDL's queue below,
    // which is why the queue is flushed first.
    if (target_ && c.a < 255) {
        flushQueued();
        const SDL_Rect bounds = composeBounds();
        // Draw coordinates count from the picture area's corner, surface rows and columns from the
        // surface's: with the area at x = 40, a fill at x = 10 starts in column 50.
        const int ox = area_.w > 0 && area_.h > 0 ? area_.x : 0,
                  oy = area_.w > 0 && area_.h > 0 ? area_.y : 0;
        const int left = std::max(dst.x + ox, bounds.x),
                  right = std::min(dst.x + ox + dst.w, bounds.x + bounds.w);
        const int top = std::max(dst.y + oy, bounds.y),
                  bottom = std::min(dst.y + oy + dst.h, bounds.y + bounds.h);
        const uint32_t colourWord = Image::pack({c.r, c.g, c.b, 255});
        for (int y = top; y < bottom && left < right; ++y)
            blendSolidRow(surfaceRow(y) + left, right - left, colourWord, c.a);
        return;
    }
    queued_ = true;
    if (c.a == 255 || !baking_) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    // SDL blends a constant alpha over an opaque picture much faster than it blends a filled rectangle.
    Variant* v = generated({Image::pack({c.r, c.g, c.b, 255}), static_cast<uint32_t>(dst.w),
                            static_cast<uint32_t>(dst.h), kSolid});
    if (v->invisible) return;
    SDL_SetTextureBlendMode(v->main, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(v->main, c.a);
    SDL_RenderCopy(renderer_, v->main, nullptr, &dst);
}

void SdlRenderer::fillDisc(Point centre, float radius, const AffineTransform& transform, ColorF colour) {
    const Color8 c = colour.toColor8();
    if (c.a == 0 || radius <= 0) return;
    if (clippedAway()) return;
    const AffineTransform m = view() * transform;
    // The square root of the determinant is the mean scale of the transform: scales of 2 and 8
    // give 4. The disc stays round even under an uneven scale.
    const float pixels = radius * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (pixels < 0.25f) return;
    // Rounding the radius to quarter pixels lets discs of nearly the same size share a picture:
    // 2.6 pixels becomes 10 quarters, drawn as 2.5.
    const auto quarters = static_cast<uint32_t>(std::lround(pixels * 4));
    Variant* v = generated({Image::pack(c), quarters, 0, kDisc});
    if (v->invisible) return;
    const Point at = m.apply(centre);
    const int x = roundPixel(at.x - static_cast<float>(v->width) / 2);
    const int y = roundPixel(at.y - static_cast<float>(v->height) / 2);
    if (target_) {
        // The colour's opacity is in the disc's pixels already, hence the full alpha.
        compose(*v, {0, 0, v->width, v->height}, x, y, 255, BlendMode::Alpha);
        return;
    }
    queued_ = true;
    SDL_SetTextureBlendMode(v->main, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{roundPixel(at.x - static_cast<float>(v->width) / 2),
                       roundPixel(at.y - static_cast<float>(v->height) / 2), v->width, v->height};
    SDL_RenderCopy(renderer_, v->main, nullptr, &dst);
}

// Must run before any direct write to the surface. Earlier SDL draws would otherwise be carried
// out later and cover the composed pixels.
void SdlRenderer::flushQueued() {
    if (!queued_) return;
    SDL_RenderFlush(renderer_);
    queued_ = false;
}

// The pitch counts bytes, so the offset is applied before the cast to pixels. The row is not
// checked; callers pass rows within composeBounds().
uint32_t* SdlRenderer::surfaceRow(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                       static_cast<ptrdiff_t>(y) * target_->pitch);
}

// The part of the surface that may be written, in surface coordinates: surface, picture area and
// clip intersected. SDL's own viewport and clip do not act on direct writes, so composing has to
// apply these itself.
SDL_Rect SdlRenderer::composeBounds() const {
    int left = 0, top = 0, right = target_->w, bottom = target_->h;
    int ox = 0, oy = 0;
    if (area_.w > 0 && area_.h > 0) {
        ox = area_.x, oy = area_.y;
        left = std::max(left, area_.x), top = std::max(top, area_.y);
        right = std::min(right, area_.x + area_.w), bottom = std::min(bottom, area_.y + area_.h);
    }
    if (!clips_.empty()) {
        // The innermost clip is enough, because pushClip() has already cut it to the ones around
        // it.
        const ClipRect& c = clips_.back();
        left = std::max(left, c.x + ox), top = std::max(top, c.y + oy);
        right = std::min(right, c.x + ox + c.w), bottom = std::min(bottom, c.y + oy + c.h);
    }
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Draws n pixels of one row; n may be zero. BlendMode::None copies the source bits, ignoring alpha
// and excess; the other modes add the excess after the main pixels.
void SdlRenderer::composeRow(uint32_t* d, const uint32_t* s, const uint32_t* excess, int n, uint32_t alpha,
                             BlendMode blend) {
    if (blend == BlendMode::None) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
        return;
    }
    if (blend == BlendMode::Additive) {
        addRow(d, s, n, alpha);
    } else {
        blendRow(d, s, n, alpha);
    }
    if (excess) addRow(d, excess, n, alpha);
}

// Draws a part of a picture at its baked size. It picks the cheapest method that gives the same
// pixels: one block copy, row copies, runs taken from the spans, or blending pixel by pixel.
void SdlRenderer::compose(const Variant& v, const SDL_Rect& src, int dstX, int dstY, uint32_t alpha,
                          BlendMode blend) {
    flushQueued();
    const SDL_Rect bounds = composeBounds();
    const bool inArea = area_.w > 0 && area_.h > 0;
    const int x = dstX + (inArea ? area_.x : 0), y = dstY + (inArea ? area_.y : 0);
    const int left = std::max(x, bounds.x), right = std::min(x + src.w, bounds.x + bounds.w);
    const int top = std::max(y, bounds.y), bottom = std::min(y + src.h, bounds.y + bounds.h);
    if (left >= right || top >= bottom) return;
    const int n = right - left;
    // Cutting on the left moves the start within the source too: a picture at x = -5 begins at its
    // column 5.
    const int column = src.x + (left - x);
    const bool copy = blend == BlendMode::None ||
                      (v.opaque && alpha == 255 && blend != BlendMode::Additive && v.excessPixels.empty());
    // A single copy is right only if the rows follow one another without gaps on both sides, so
    // the drawn width must equal the picture's width and fill the target's pitch.
    if (copy && column == 0 && n == v.width && target_->pitch == n * 4) {
        // Whole rows into whole rows: one block.
        std::memcpy(surfaceRow(top) + left, pixelsOf(v).row(src.y + (top - y)),
                    static_cast<size_t>(n) * 4 * static_cast<size_t>(bottom - top));
        return;
    }
    // The middle run can be copied only at full opacity and without adding; otherwise its pixels
    // must be mixed like the others.
    const bool spans = !copy && alpha == 255 && blend != BlendMode::Additive && !v.spans.empty();
    // The spans describe the main pixels only, so a picture with excess is drawn over its full
    // width.
    const bool inkOnly = !copy && !spans && !v.spans.empty() && v.excessPixels.empty();
    for (int row = top; row < bottom; ++row) {
        const int sourceRow = src.y + (row - y);
        uint32_t* d = surfaceRow(row) + left;
        const uint32_t* s = pixelsOf(v).row(sourceRow) + column;
        if (copy) {
            std::memcpy(d, s, static_cast<size_t>(n) * 4);
            continue;
        }
        const uint32_t* excess = v.excessPixels.empty() ? nullptr : v.excessPixels.row(sourceRow) + column;
        if (inkOnly) {
            // Translucent or additive: only the row's ink needs drawing.
            const OpaqueSpan span = v.spans[static_cast<size_t>(sourceRow)];
            const int inkBegin = std::clamp(static_cast<int>(span.inkBegin) - column, 0, n);
            const int inkEnd = std::clamp(static_cast<int>(span.inkEnd) - column, inkBegin, n);
            composeRow(d + inkBegin, s + inkBegin, nullptr, inkEnd - inkBegin, alpha, blend);
            continue;
        }
        if (!spans) {
            composeRow(d, s, excess, n, alpha, blend);
            continue;
        }
        // The opaque run of this row, within the columns drawn.
        const OpaqueSpan span = v.spans[static_cast<size_t>(sourceRow)];
        // Each bound is clamped to the one before, so no length below is negative. With column 30
        // and n = 70, ink 10 to 90 with a run of 20 to 80 becomes ink 0 to 60 and run 0 to 50:
        // nothing to blend on the left, 50 pixels in the run and 10 on the right.
        const int inkBegin = std::clamp(static_cast<int>(span.inkBegin) - column, 0, n);
        const int inkEnd = std::clamp(static_cast<int>(span.inkEnd) - column, inkBegin, n);
        const int begin = std::clamp(static_cast<int>(span.begin) - column, inkBegin, inkEnd);
        const int end = std::clamp(static_cast<int>(span.end) - column, begin, inkEnd);
        blendRow(d + inkBegin, s + inkBegin, begin - inkBegin, 255);
        if (span.flat) {
            // The flat value carries its own alpha in the top byte, which is handed over as the
            // strength of the fill.
            blendSolidRow(d + begin, end - begin, span.flat, span.flat >> 24);
        } else {
            std::memcpy(d + begin, s + begin, static_cast<size_t>(end - begin) * 4);
        }
        blendRow(d + end, s + end, inkEnd - end, 255);
        if (excess) addRow(d, excess, n, 255);
    }
}

// Draws the whole picture stretched to dst by nearest sampling, without storing the result. It
// gathers each source row into scratch_ and passes it to composeRow(), so blending matches that of
// baked pictures.
void SdlRenderer::composeScaled(const Variant& base, const SDL_Rect& dst, bool flipX, bool flipY,
                                uint32_t alpha, BlendMode blend) {
    flushQueued();
    const SDL_Rect bounds = composeBounds();
    const bool inArea = area_.w > 0 && area_.h > 0;
    const int x = dst.x + (inArea ? area_.x : 0), y = dst.y + (inArea ? area_.y : 0);
    const int left = std::max(x, bounds.x), right = std::min(x + dst.w, bounds.x + bounds.w);
    const int top = std::max(y, bounds.y), bottom = std::min(y + dst.h, bounds.y + bounds.h);
    if (left >= right || top >= bottom) return;
    const int n = right - left;
    // Nearest source pixel of each column drawn: the one under the destination pixel's centre.
    std::vector<int> columns(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Halving a picture 4 wide to 2 takes columns 1 and 3. The quotient stays below base.width
        // since the pixel's centre lies inside dst, and the 64-bit factors keep large sizes from
        // overflowing.
        const int sourceX = static_cast<int>((2LL * (left - x + i) + 1) * base.width / (2LL * dst.w));
        columns[static_cast<size_t>(i)] = flipX ? base.width - 1 - sourceX : sourceX;
    }
    scratch_.resize(static_cast<size_t>(n));
    // An empty scratch row doubles as the sign that there is no excess to gather.
    scratchExcess_.resize(base.excessPixels.empty() ? 0 : static_cast<size_t>(n));
    for (int row = top; row < bottom; ++row) {
        int sourceY = static_cast<int>((2LL * (row - y) + 1) * base.height / (2LL * dst.h));
        if (flipY) sourceY = base.height - 1 - sourceY;
        const uint32_t* s = pixelsOf(base).row(sourceY);
        for (int i = 0; i < n; ++i)
            scratch_[static_cast<size_t>(i)] = s[columns[static_cast<size_t>(i)]];
        const uint32_t* excess = nullptr;
        if (!scratchExcess_.empty()) {
            const uint32_t* e = base.excessPixels.row(sourceY);
            for (int i = 0; i < n; ++i)
                scratchExcess_[static_cast<size_t>(i)] = e[columns[static_cast<size_t>(i)]];
            excess = scratchExcess_.data();
        }
        composeRow(surfaceRow(row) + left, scratch_.data(), excess, n, alpha, blend);
    }
}

// Stores the rectangle in pixels relative to the picture area and cut to the enclosing clip. One
// that misses its parent is pushed with zero size rather than left out, so each push still has its
// pop.
void SdlRenderer::pushClip(const Rect& designRect) {
    const AffineTransform m = view();
    const Point a = m.apply(designRect.origin);
    const Point b = m.apply({designRect.maxX(), designRect.maxY()});
    ClipRect r{roundPixel(std::min(a.x, b.x)), roundPixel(std::min(a.y, b.y)), 0, 0};
    r.w = roundPixel(std::max(a.x, b.x)) - r.x;
    r.h = roundPixel(std::max(a.y, b.y)) - r.y;
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        const int x1 = std::min(r.x + r.w, outer.x + outer.w), y1 = std::min(r.y + r.h, outer.y + outer.h);
        r.x = std::max(r.x, outer.x);
        r.y = std::max(r.y, outer.y);
        r.w = std::max(0, x1 - r.x);
        r.h = std::max(0, y1 - r.y);
    }
    clips_.push_back({r.x, r.y, std::max(0, r.w), std::max(0, r.h)});
    applyClip();
}

// Dropping the innermost clip brings back the one around it, already intersected. On an empty
// stack it only switches SDL's clipping off again.
void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// Lets a draw return before it bakes or generates a picture of which no pixel would show.
bool SdlRenderer::clippedAway() const {
    return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Drops the variants drawn longest ago. Those of the current frame are not candidates, so the
// cache can stay over budget when one frame needs that much.
void SdlRenderer::evictOverBudget() {
    if (cachedBytes_ <= budget_) return;
    struct Candidate {
        uint64_t lastFrame;
        uint64_t uid;
        // Uid and key are copied instead of iterators, so each variant is looked up afresh after
        // the erasures before it.
        VariantKey key;
    };
    std::vector<Candidate> candidates;
    for (auto& [uid, entry] : cache_) {
        for (auto& [key, variant] : entry.variants) {
            if (variant.lastFrame < frame_) candidates.push_back({variant.lastFrame, uid, key});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& l, const Candidate& r) { return l.lastFrame < r.lastFrame; });
    for (const Candidate& candidate : candidates) {
        // Stopping at three quarters leaves room to grow, so a cache near its limit is not sorted
        // and trimmed after each frame: a budget of 64 MB is cut back to 48.
        if (cachedBytes_ <= budget_ * 3 / 4) break;
        auto& variants = cache_[candidate.uid].variants;
        auto found = variants.find(candidate.key);
        release(found->second);
        variants.erase(found);
    }
}

}  // namespace engine
