/*
 * Keeps one borrowed pointer to the picture decoder; the installer keeps the decoder alive while
 * it is in use.
 */
#include "engine/scene/ImageDecoder.h"

namespace engine {

namespace {
ImageDecoder* current = nullptr;
}

ImageDecoder* ImageDecoder::installed() {
    return current;
}
void ImageDecoder::install(ImageDecoder* decoder) {
    current = decoder;
}

}  // namespace engine
