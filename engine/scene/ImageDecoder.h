#pragma once

#include <string>

#include "engine/scene/Image.h"

namespace engine {

// Turns picture files into pixels. A backend installs its decoder at start-up (the SDL backend uses
// SDL_image); the texture cache is its only caller.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // False, with a short reason, when the file cannot be read or is no picture.
    virtual bool decode(const std::string& path, Image& image, std::string& reason) = 0;

    // The installed decoder, or null before a backend started.
    static ImageDecoder* installed();
    static void install(ImageDecoder* decoder);
};

}  // namespace engine
