#pragma once

#include "engine/scene/ImageDecoder.h"

namespace engine {

// Decodes pictures with SDL_image (PNG, JPEG, ...) into straight-alpha ARGB pixels.
class SdlImageDecoder final : public ImageDecoder {
public:
    bool decode(const std::string& path, Image& image, std::string& reason) override;
};

}  // namespace engine
