/*
 * Keeps one borrowed pointer to the font provider; the installer keeps the provider alive while it
 * is in use.
 */
#include "engine/scene/Font.h"

namespace engine {

namespace {
FontProvider* current = nullptr;
}

FontProvider* FontProvider::installed() {
    return current;
}
void FontProvider::install(FontProvider* provider) {
    current = provider;
}

}  // namespace engine
