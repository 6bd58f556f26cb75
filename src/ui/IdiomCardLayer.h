#pragma once

#include <string>
#include <vector>

#include "engine/ui/TableViewDataSource.h"
#include "ui/CardLayer.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

struct IdiomNote;
struct TraditionalIdiom;

// A card that lists idioms: each row shows the four characters large, the pinyin under them and the meaning
// in the device's language (English: the gloss, or the Chinese explanation with a short "no English gloss"
// note; Chinese: the explanation), broken into lines inside the card. The rows scroll in a table view when
// they are taller than the card.
class IdiomCardLayer : public CardLayer, public engine::TableViewDataSource {
public:
    // Autoreleased; the catalogue's idioms in their order, each with its note from GameData when there is
    // one, under the title of the string-table key. In Traditional texts the idioms and explanations are
    // shown in their Traditional forms.
    static IdiomCardLayer* create(const std::vector<std::string>& idioms, bool chinese,
                                  const std::string& titleKey = "Idioms of this level");

    // The meaning line of a note in the language; an idiom without a note gets "".
    static std::string meaningText(const IdiomNote* note, bool chinese);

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
    engine::Label* meaningLabel(ssize_t index) const;

    std::vector<std::string> idioms_;
    std::vector<const IdiomNote*> notes_;
    // The Traditional entry of each idiom; all null unless the texts are Traditional.
    std::vector<const TraditionalIdiom*> traditional_;
    std::vector<float> rowHeights_;
    bool chinese_ = true;
};

}  // namespace game
