/*
 * Measures rendered frames for pixel tests. The measuring helpers render again before reading, so
 * they see the scene as it stands at the call. Node boxes are worked out in world coordinates and
 * converted to frame pixels before anything is counted. "Ink" is a pixel whose red, green or blue
 * differs from the given background.
 */
#include "tests/support/PixelFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/Image.h"
#include "engine/storage/FileUtils.h"

namespace testing_support {

using engine::Color8;
using engine::HeadlessBackend;
using engine::OffscreenView;
using engine::Rect;

void PixelFixture::SetUp() {
    EngineFixture::SetUp();
    // Comes after the base SetUp, which resets the program first.
    engine::FileUtils::getInstance().setSearchPaths({"res", "common", "buy", "music", "words"});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
    // backend or view.
    ASSERT_TRUE(HeadlessBackend::init(640, 1136));
    ASSERT_TRUE(OffscreenView::open());
}

void PixelFixture::TearDown() {
    // The program is reset while the view is still open; the view closes last.
    EngineFixture::TearDown();
    OffscreenView::close();
}

Color8 PixelFixture::pixelAt(engine::Point design) {
    OffscreenView::render();
    const engine::Point p = director().convertDesignToWindow(design);
    // floor picks the pixel that contains the point: 10.7 falls in pixel 10.
    return OffscreenView::readPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

namespace {

Rect worldBox(const engine::Node* node) {
    const engine::AffineTransform m = node->getNodeToWorldTransform();
    const engine::Size s = node->getContentSize();
    const engine::Point a = m.apply({0, 0}), b = m.apply({s.width, s.height});
    // The minimum and the absolute difference keep the size positive when a negative scale swaps
    // the corners.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Alpha is left out: a pixel that differs in alpha alone is not ink.
bool differs(Color8 a, Color8 b) {
    return a.r != b.r || a.g != b.g || a.b != b.b;
}

// Scans the outer box and counts differing pixels on the side of the inner box that `inside`
// selects.
int countInk(const Rect& inner, const Rect& outer, Color8 background, bool inside) {
    OffscreenView::render();
    const engine::Image frame = OffscreenView::capture();
    const Rect in = OffscreenView::designToFrame(inner);
    const Rect out = OffscreenView::designToFrame(outer);
    int count = 0;
    // Clamped to the frame, so the part of a box that is off screen adds nothing and no pixel is
    // read out of range.
    for (int y = std::max(0, static_cast<int>(out.minY()));
         y < std::min(frame.height(), static_cast<int>(out.maxY())); ++y) {
        for (int x = std::max(0, static_cast<int>(out.minX()));
             x < std::min(frame.width(), static_cast<int>(out.maxX())); ++x) {
            // Upper edges are exclusive: a box from 10 to 20 holds pixels 10 to 19, and pixel 20
            // counts as around it.
            const bool isInside = x >= in.minX() && x < in.maxX() && y >= in.minY() && y < in.maxY();
            if (isInside == inside && differs(frame.pixel(x, y), background)) ++count;
        }
    }
    return count;
}

}  // namespace

int PixelFixture::inkInside(const engine::Node* node, Color8 background) {
    const Rect box = worldBox(node);
    return countInk(box, box, background, true);
}

int PixelFixture::inkAround(const engine::Node* node, Color8 background, float margin) {
    const Rect box = worldBox(node);
    // The margin is added on both sides: a width of 100 with margin 5 becomes 110.
    const Rect outer(box.minX() - margin, box.minY() - margin, box.size.width + 2 * margin,
                     box.size.height + 2 * margin);
    return countInk(box, outer, background, false);
}

Rect PixelFixture::inkBounds(Color8 background) {
    OffscreenView::render();
    const engine::Image frame = OffscreenView::capture();
    // Starts inside out, so the first ink pixel sets all four edges; right stays -1 if there is
    // none.
    int left = frame.width(), right = -1, top = frame.height(), bottom = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (!differs(frame.pixel(x, y), background)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // right and bottom are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right + 1 - left),
            static_cast<float>(bottom + 1 - top)};
}

::testing::AssertionResult colourNear(Color8 actual, Color8 expected, int tolerance) {
    // The largest single channel difference decides, alpha included; differences are not added up.
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
           << ") differs from (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
           << ", " << int(expected.a) << ") by " << d;
}

}  // namespace testing_support
