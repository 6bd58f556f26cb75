/*
 * Owns a surface in memory together with the software renderer that draws into it, and turns its
 * pixels into a colour, an Image or a PNG. create() yields both parts or nothing. Reading and
 * encoding use the surface directly, so they give whatever has been drawn by then. savePng() first
 * encodes into a string and touches the file only once that has succeeded.
 */
#include "engine/backends/sdl/OffscreenFrame.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/StreamFile.h"

namespace engine {

std::unique_ptr<OffscreenFrame> OffscreenFrame::create(int width, int height) {
    // This format takes 32 bits per pixel and leaves the top byte unused, which is why pixel() and
    // capture() set it to 0xff themselves.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    FAIL_COND_RETURN(!surface, nullptr, "error! cannot create the off-screen frame: %s", SDL_GetError());
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createSoftware(surface);
    if (!renderer) {
        // No OffscreenFrame owns the surface yet, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenFrame>(new OffscreenFrame(surface, std::move(renderer)));
}

OffscreenFrame::OffscreenFrame(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : surface_(surface), renderer_(std::move(renderer)) {}

OffscreenFrame::~OffscreenFrame() {
    // The renderer draws into the surface, so it goes first.
    renderer_.reset();
    SDL_FreeSurface(surface_);
}

int OffscreenFrame::width() const {
    return surface_->w;
}

int OffscreenFrame::height() const {
    return surface_->h;
}

namespace {

// An SDL stream that appends what is written to a string, so the encoder's output reaches the file through
// one checked write.
SDL_RWops* appendingStream(std::string& out) {
    // SDL_AllocRW supplies only the structure, so every callback is set below. The stream keeps a
    // pointer to the string, which must outlive it.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Answers only the question of the current position, which equals the length because writes
    // only append. Any other seek sets an error and returns -1.
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        const auto* text = static_cast<const std::string*>(s->hidden.unknown.data1);
        if (offset == 0 && whence == RW_SEEK_CUR) return static_cast<Sint64>(text->size());
        return SDL_SetError("the PNG stream cannot seek");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The result counts items, not bytes: size 4 and count 25 append 100 bytes and return 25.
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

bool OffscreenFrame::encodePng(std::string& png) const {
    // The stream appends, so old contents would otherwise end up in front of the PNG data.
    png.clear();
    SDL_RWops* stream = appendingStream(png);
    // The last argument makes SDL_image close the stream, which is why it is not freed here.
    if (stream && IMG_SavePNG_RW(surface_, stream, 1) == 0) return true;
    log(LogLevel::Error, "error! cannot encode the screenshot as PNG: %s", IMG_GetError());
    return false;
}

bool OffscreenFrame::savePng(const std::string& path) const {
    std::string png, reason;
    if (!encodePng(png)) return false;
    if (writeFileInPlace(path, png, reason)) return true;
    log(LogLevel::Error, "error! cannot save screenshot %s: %s", path.c_str(), reason.c_str());
    return false;
}

Color8 OffscreenFrame::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    uint32_t word = 0;
    // Rows lie pitch bytes apart, which may be more than width × 4: with a pitch of 400, pixel (2,
    // 3) starts at byte 3 × 400 + 2 × 4 = 1208.
    std::memcpy(&word, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    return Image::unpack(word | 0xff000000);
}

Image OffscreenFrame::capture() const {
    Image image(surface_->w, surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        // Each row's start is computed from the pitch, so padding at the end of a surface row is
        // not copied.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            y * surface_->pitch);
        for (int x = 0; x < surface_->w; ++x)
            image.row(y)[x] = row[x] | 0xff000000;
    }
    return image;
}

}  // namespace engine
