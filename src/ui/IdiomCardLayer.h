#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine {
class Label;
class Menu;
class Sprite;
class TableView;
}  // namespace engine

namespace game {

struct IdiomNote;
struct TraditionalIdiom;

// A card laid over a screen that lists idioms: each row shows the four characters large, the pinyin under
// them and the meaning in the device's language (English: the gloss, or the Chinese explanation with a short
// "no English gloss" note; Chinese: the explanation), broken into lines inside the card. The rows scroll in a
// table view when they are taller than the card. The veil swallows every touch; the close button or a tap
// outside the card removes the card, and nothing else changes.
class IdiomCardLayer : public engine::LayerColor, public engine::TableViewDataSource {
public:
    static constexpr float kCardWidth = 540;
    static constexpr float kCardHeight = 780;
    static constexpr float kRowWidth = 470;
    static constexpr uint8_t kVeilOpacity = 120;
    // Faces that draw every pinyin tone mark (checked in the tests); other texts take the system font,
    // whose lookup falls back to a face that has the characters.
    static constexpr const char* kPinyinFont = "DejaVu Sans";
    static constexpr const char* kTextFont = "arial";

    // Autoreleased; the catalogue's idioms in their order, each with its note from GameData when there is
    // one, under the title of the string-table key. In Traditional texts the idioms and explanations are
    // shown in their Traditional forms.
    static IdiomCardLayer* create(const std::vector<std::string>& idioms, bool chinese,
                                  const std::string& titleKey = "Idioms of this level");

    // The meaning line of a note in the language; an idiom without a note gets "".
    static std::string meaningText(const IdiomNote* note, bool chinese);

    void close();

    engine::TableView* getTable() const { return table_; }
    engine::Menu* getCloseMenu() const { return closeMenu_; }
    engine::Sprite* getCard() const { return card_; }
    const std::vector<std::string>& getIdioms() const { return idioms_; }

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;

protected:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    IdiomCardLayer() = default;

private:
    bool initWithIdioms(const std::vector<std::string>& idioms, bool chinese, const std::string& titleKey);
    void addTouchVeil();
    engine::Label* meaningLabel(ssize_t index) const;

    std::vector<std::string> idioms_;
    std::vector<const IdiomNote*> notes_;
    // The Traditional entry of each idiom; all null unless the texts are Traditional.
    std::vector<const TraditionalIdiom*> traditional_;
    std::vector<float> rowHeights_;
    bool chinese_ = true;
    engine::Sprite* card_ = nullptr;
    engine::TableView* table_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    bool touchOutside_ = false;
};

}  // namespace game
