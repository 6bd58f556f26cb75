#include "engine/backends/sdl/SdlFontProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backends/sdl/SdlMedia.h"

namespace {

using engine::Font;
using engine::SdlFontProvider;

// Labels that animate their size ask for a face at many pixel sizes; the cache keeps the recent ones and
// closes the rest, while a face still held by a label stays usable.
TEST(SdlFontProvider, CachesFacesPerSizeUpToItsBound) {
    ASSERT_TRUE(engine::initSdlMedia());
    SdlFontProvider fonts;
    const std::shared_ptr<const Font> held = fonts.font("Verdana", 20, "abc");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(fonts.font("Verdana", 20.2f, "xyz"), held) << "the same pixel size is the same face";

    std::vector<const Font*> others;
    for (size_t size = 21; size < 21 + SdlFontProvider::kOpenFaces; ++size)
        others.push_back(fonts.font("Verdana", static_cast<float>(size), "abc").get());
    EXPECT_EQ(fonts.font("Verdana", 20 + SdlFontProvider::kOpenFaces, "abc").get(), others.back())
        << "a recent size is still open";
    const std::shared_ptr<const Font> reopened = fonts.font("Verdana", 20, "abc");
    EXPECT_NE(reopened, held) << "the least recently used size was closed and opens anew";
    EXPECT_EQ(held->measure("abc"), reopened->measure("abc"));
}

}  // namespace
