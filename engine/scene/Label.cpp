/*
 * Lays out text with a font from the installed provider and draws it as one tinted texture. Work
 * is split in two stages: relayout picks the font, breaks the lines and sizes the box at once,
 * while rasterize paints the pixels only when getTexture finds them stale. Setters that change
 * line breaks call relayout; those that only move text or resize the box set rasterDirty_. Colours
 * are applied in draw, so a colour change needs neither stage.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Font.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

Label* Label::create() {
    return createWithSystemFont("", kDefaultFont, 12);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    auto* label = createAutoreleased<Label>();
    if (!label) return nullptr;
    // The fields are written directly rather than through the setters, so that the text is laid
    // out once, after all of them are in place.
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool enabled) {
    if (enabled == breakWithoutSpace_) return;
    breakWithoutSpace_ = enabled;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    // Alignment shifts finished lines inside the box without changing breaks or size, so
    // repainting is enough.
    rasterDirty_ = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    rasterDirty_ = true;
}

// The canvas takes its size from the box, so a new size needs a repaint. Line breaks do not follow
// it, and the next relayout replaces a size set here.
void Label::setContentSize(const Size& size) {
    Node::setContentSize(size);
    rasterDirty_ = true;
}

std::string Label::getFontFile() const {
    return font_ ? font_->file() : std::string();
}

void Label::relayout() {
    rasterDirty_ = true;
    FontProvider* provider = FontProvider::installed();
    if (!provider) {
        log(LogLevel::Error, "error! no font provider for font %s", fontName_.c_str());
        font_.reset();
    } else {
        // Asked again at every layout, because the provider chooses a face that covers the given
        // text and new text may need another one.
        font_ = provider->font(fontName_, fontSize_, text_);
    }
    // The line limit takes precedence over the box width: with a limit of 200 and a box 300 wide,
    // lines break at 200 and are aligned within 300.
    const float wrap = maxLineWidth_ > 0 ? maxLineWidth_ : dimensions_.width;
    layout_ = font_ ? layoutText(*font_, text_, wrap, breakWithoutSpace_) : TextLayout();
    // Each axis is decided separately, so dimensions of 200 by 0 keep the width and let the height
    // follow the text. Measured sizes are rounded up to whole pixels, 57.3 to 58, so that the last
    // fraction is not cut off.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : std::ceil(layout_.width),
                    dimensions_.height > 0 ? dimensions_.height : std::ceil(layout_.height)});
}

void Label::rasterize() {
    rasterDirty_ = false;
    const Size box = getContentSize();
    const int width = static_cast<int>(std::ceil(box.width));
    const int height = static_cast<int>(std::ceil(box.height));
    // Starts fully transparent, and stays so when there is no font.
    Image canvas(width, height);
    if (font_ && width > 0 && height > 0) {
        float top = 0;
        // Top alignment keeps 0. Text taller than the box gives a negative offset: a layout of 60
        // centred in a box of 40 starts at -10.
        if (vAlignment_ == TextVAlignment::Center) top = (box.height - layout_.height) / 2;
        if (vAlignment_ == TextVAlignment::Bottom) top = box.height - layout_.height;
        for (size_t i = 0; i < layout_.lines.size(); ++i) {
            const Image line = font_->render(layout_.lines[i]);
            float left = 0;
            if (hAlignment_ == TextHAlignment::Center) left = (box.width - layout_.widths[i]) / 2;
            if (hAlignment_ == TextHAlignment::Right) left = box.width - layout_.widths[i];
            const int x0 = static_cast<int>(std::lround(left));
            const int y0 = static_cast<int>(std::lround(top + static_cast<float>(i) * font_->lineSkip()));
            // Both loops clip the line to the canvas, which keeps the row pointers and indices in
            // range. With y0 = -10 the first ten rows of the line are skipped.
            for (int y = std::max(0, -y0); y < line.height() && y0 + y < height; ++y) {
                const uint32_t* in = line.row(y);
                uint32_t* out = canvas.row(y0 + y);
                for (int x = std::max(0, -x0); x < line.width() && x0 + x < width; ++x) {
                    // White over white: only the coverage adds up.
                    const uint32_t a = in[x] >> 24, b = out[x0 + x] >> 24;
                    // Lines can overlap when the line skip is less than the glyph height, so
                    // coverage is combined, not overwritten. Two values of 128 give 128 + 128 - 64
                    // = 192, and the sum cannot pass 255, which would spill out of the alpha byte.
                    if (a) out[x0 + x] = (a + b - mulDiv255(a, b)) << 24 | 0xffffff;
                }
            }
        }
    }
    // An existing texture object is refilled rather than replaced, so a pointer obtained from
    // getTexture keeps referring to this label's texture.
    if (texture_) {
        texture_->setImage(std::move(canvas));
    } else {
        texture_ = Texture::create(std::move(canvas));
    }
}

Texture* Label::getTexture() {
    if (rasterDirty_ || !texture_) rasterize();
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!font_ || layout_.lines.empty() || alpha <= 0) return;
    Texture* texture = getTexture();
    if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Color8 node = getColor();
    // The pixels are white, so this tint alone gives the text its colour. A text channel of 200
    // under a node channel of 128 becomes 100, passed on as about 0.39. The text colour's own
    // alpha scales the alpha argument.
    const ColorF colour(mulDiv255(textColor_.r, node.r) / 255.0f, mulDiv255(textColor_.g, node.g) / 255.0f,
                        mulDiv255(textColor_.b, node.b) / 255.0f, alpha * (textColor_.a / 255.0f));
    const Size size = texture->getContentSize();
    // The picture's rows cover the box from its top edge down.
    const float boxHeight = getContentSize().height;
    // The texture's height is rounded up and may exceed the box, so it is hung from the top edge:
    // a box 30.4 high with a texture 31 high puts the lower edge at -0.6.
    renderer.drawTexture(*texture, Rect(Point::zero(), size),
                         Rect(0, boxHeight - size.height, size.width, size.height), transform, colour,
                         BlendMode::Alpha, false, false);
}

}  // namespace engine
