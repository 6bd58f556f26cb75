#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLayout.h"
#include "engine/scene/Texture.h"

namespace engine {

class Font;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A node that shows text in an installed system font. Anchor (0.5, 0.5).
//
// Sizes are real: the face is resolved and the text measured when the text or font changes, also without a
// window. The content size is the dimensions when they are set (a zero width or height follows the text in
// that direction), otherwise the text block's size. Lines break at line breaks and at the wrapping width: the
// max line width when set, else the dimensions' width. Text is aligned inside the content box and cut at its
// edges.
//
// The text is drawn in the text colour, multiplied by the node colour and effective alpha. Its pixels are
// made once per change of text, font or layout.
class Label : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    Label();
    static constexpr const char* kDefaultFont = "arial";

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getSystemFontName() const { return fontName_; }
    float getSystemFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    // Wrapping width independent of the dimensions; 0: wrap at the dimensions' width.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Lets a word wider than a line break between any two characters.
    void setLineBreakWithoutSpace(bool enabled);
    bool isLineBreakWithoutSpace() const { return breakWithoutSpace_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setTextColor(const Color8& color) { textColor_ = color; }
    const Color8& getTextColor() const { return textColor_; }

    int getStringNumLines() const { return static_cast<int>(layout_.lines.size()); }
    const TextLayout& getLayout() const { return layout_; }
    // The file of the face in use, or "" when the font could not be found.
    std::string getFontFile() const;
    // The drawn text as a picture of the content size (white glyphs); made on first use after a change.
    Texture* getTexture();

    // Prefer setDimensions: a later change of text or font sets the content size again from the dimensions.
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

protected:
    ~Label() override;

private:
    void relayout();
    void rasterize();

    std::string text_;
    std::string fontName_ = kDefaultFont;
    float fontSize_ = 12;
    Size dimensions_;
    float maxLineWidth_ = 0;
    bool breakWithoutSpace_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color8 textColor_ = Color8::white();

    std::shared_ptr<const Font> font_;
    TextLayout layout_;
    RefPtr<Texture> texture_;
    bool rasterDirty_ = true;
};

}  // namespace engine
