// Lookups on mode lists built in place: records the lookups must skip, and the level index checked against a
// plain walk of the list on many shuffled lists.
#include "GameDataFixture.h"
#include "engine/base/Random.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

// A null argument leaves its key out of the record, while "" stores an empty value. The lookups
// treat the two differently in places, so the tests build both.
VariantMap level(const char* id, const char* finished) {
    VariantMap record;
    if (id) record.set("id", id);
    if (finished) record.set("bFinished", finished);
    record.set("words", "一心一意");
    return record;
}

Variant dictMode(VariantVector levels) {
    return VariantMap{{"levels", std::move(levels)}, {"bBuy", "0"}};
}

class LookupTest : public GameDataTest {
protected:
    // The order of the entries matters: the integer entry stands between the first dictionary and
    // the levels "3" and "4", so a lookup has to get past it to reach them.
    void SetUp() override {
        GameDataTest::SetUp();
        // 0: a dictionary with a level without id and one with an empty "bFinished"; 1: an integer entry;
        // 2: the array form; 3: a dictionary.
        data().setModeList({dictMode({level("0", "1"), level(nullptr, "0"), level("2", "")}), Variant(7),
                            VariantVector{level("3", "0")}, dictMode({level("4", "0")})});
        log.clear();
    }
};

TEST_F(LookupTest, SkippedRecordsAndEntriesAreLogged) {
    // Level "2" is above 0 but is passed over for its empty "bFinished", and the level without an
    // id before it is passed over too, which gives the two equal lines. The answer then comes from
    // the array in entry 2.
    EXPECT_EQ(data().getNextLevelMapById("0").get("id").asString(), "3");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"waring! valuempa idx is null",
                                                     "waring! valuempa idx is null", "type:2"}));
    log.clear();
    // Looks for 4 - 1 = "3" from the front. Level "2" is passed without a line this time, so only
    // the level without an id is logged.
    EXPECT_EQ(data().getPreLevelMap("4").get("id").asString(), "3");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"waring! valuempa idx is null", "type:2"}));
    log.clear();
    EXPECT_EQ(data().getPreLevelMap("3").get("id").asString(), "2")
        << "an empty bFinished is no reason to skip";
    EXPECT_EQ(log.count("waring! valuempa idx is null"), 1u);
}

TEST_F(LookupTest, ModeSearchStopsAtTheFirstEntryThatIsNoDictionary) {
    EXPECT_EQ(data().getModeMapByLevelId("2"), game::GameModeNovice);
    // Levels "3" and "4" do exist, in entries 2 and 3, but the integer in entry 1 ends the search
    // before them.
    EXPECT_EQ(data().getModeMapByLevelId("3"), game::GameModeNone);
    EXPECT_EQ(data().getModeMapByLevelId("4"), game::GameModeNone);
    EXPECT_TRUE(data().getModeMap(1).empty());
    EXPECT_TRUE(data().getModeMap(2).empty()) << "the array form is no mode record";
    EXPECT_EQ(data().getNextLevelMapAtIndex(2, 0).get("id").asString(), "3");
    EXPECT_EQ(data().getModeList()[2], Variant(VariantVector{level("3", "0")}))
        << "lookups leave entries alone";
}

TEST_F(LookupTest, NextUnfinishedLevelAndModeCompletion) {
    EXPECT_EQ(data().getNextLevelMap(0), level(nullptr, "0")) << "only \"bFinished\" is tested";
    // The start index may name an entry without levels: from the integer in entry 1 the search
    // goes on to entry 2.
    EXPECT_EQ(data().getNextLevelMap(1).get("id").asString(), "3");
    EXPECT_EQ(data().getNextLevelMap(3).get("id").asString(), "4");
    // Index 4 is one past the last entry and gives an empty map.
    EXPECT_TRUE(data().getNextLevelMap(4).empty());
    EXPECT_EQ(log.count("waring! valuempa idx is null"), 0u);

    VariantMap first = data().getModeMap(0);
    EXPECT_FALSE(data().gameModeFinished(first));
    VariantMap noLevels{{"levels", VariantVector{}}};
    EXPECT_FALSE(data().gameModeFinished(noLevels));
    VariantMap missingFlags{
        {"levels", VariantVector{level("9", nullptr), level("10", "1"), level("11", "")}}};
    EXPECT_TRUE(data().gameModeFinished(missingFlags)) << "no level is exactly \"0\"";
    // The log still counts from SetUp, so the two lines are those of levels "9" and "11". Checking
    // the first mode added none, although its level "2" has an empty flag: the level with "0"
    // comes earlier and settles the answer.
    EXPECT_EQ(log.count("waring! valuempa idx is null"), 2u) << "one line for each level without a flag";
    VariantMap none;
    EXPECT_FALSE(data().gameModeFinished(none));
}

TEST_F(LookupTest, UpdatingReachesArrayEntriesAndEveryDuplicate) {
    data().setModeList({dictMode({level("1", "0"), level("1", "0")}), VariantVector{level("1", "0")}});
    VariantMap record = level("1", "0");
    EXPECT_TRUE(data().updatebFinished(record, "bFinished", true));
    EXPECT_EQ(record.get("bFinished").asString(), "1");
    // Index 1 is the second of the two equal ids, so an update that stopped at its first match
    // would fail here.
    EXPECT_EQ(data().getModeList()[0].asMap().get("levels").asVector()[1].asMap().get("bFinished").asString(),
              "1");
    EXPECT_EQ(data().getModeList()[1].asVector()[0].asMap().get("bFinished").asString(), "1");
    // Also covers the first duplicate, which is not looked at directly: one level left at "0" in
    // either entry would be returned.
    EXPECT_TRUE(data().getNextLevelMap(0).empty());
}

// The rules as the catalogue states them, walked record by record.
struct Walk {
    // A reference, not a copy: the list must stay in place for as long as the Walk is used.
    const VariantVector& modes;

    // Visits the levels of both entry forms in list order until visit returns true, which ends the
    // whole walk and not just the current mode.
    template <typename F>
    void levels(F&& visit, bool stopAtNonDictionary = false) const {
        for (size_t m = 0; m < modes.size(); ++m) {
            if (stopAtNonDictionary && !modes[m].isMap()) return;
            const VariantVector& list =
                modes[m].isMap() ? modes[m].asMap().get("levels").asVector() : modes[m].asVector();
            for (const Variant& entry : list)
                if (visit(static_cast<int>(m), entry.asMap())) return;
        }
    }
    // Takes the first larger number in list order, not the nearest: with levels 5, 3 and id "2"
    // the answer is 5.
    VariantMap next(const std::string& id) const {
        VariantMap found;
        const int number = Variant(id).asInt();
        levels([&](int, const VariantMap& l) {
            if (Variant(l.get("id").asString()).asInt() <= number) return false;
            found = l;
            return true;
        });
        return found;
    }
    VariantMap previous(const std::string& id) const {
        VariantMap found;
        // Ids are compared as text here: for "5" the wanted id is "4", and a level written "04" or
        // " 4" is no match.
        const std::string wanted = std::to_string(Variant(id).asInt() - 1);
        levels([&](int, const VariantMap& l) {
            if (l.get("id").asString() != wanted) return false;
            found = l;
            return true;
        });
        return found;
    }
    int mode(const std::string& id) const {
        int found = 0;
        levels(
            [&](int m, const VariantMap& l) {
                if (l.get("id").asString() != id) return false;
                // Mode numbers start at 7 for entry 0, so entry 2 gives 9; 0 means that no mode
                // was found.
                found = m + 7;
                return true;
            },
            true);
        return found;
    }
};

TEST_F(GameDataTest, TheLevelIndexAnswersAsAWalkOfTheListWould) {
    engine::Random& random = engine::Random::shared();
    // The fixed seed builds the same 60 lists on every run, so the round named in a failure can be
    // reproduced.
    random.seed(20240501);
    // The plain form stands twice to make it more frequent than the ids with a leading zero or
    // space.
    const char* forms[] = {"%d", "0%d", " %d", "%d"};
    for (int round = 0; round < 60; ++round) {
        // Shuffled, repeated and oddly written ids, mode entries in both forms.
        VariantVector modes;
        const int modeCount = 1 + static_cast<int>(random.below(6));
        for (int m = 0; m < modeCount; ++m) {
            VariantVector levels;
            // A count of 0 is possible, so modes without levels are covered as well.
            const int count = static_cast<int>(random.below(8));
            for (int l = 0; l < count; ++l) {
                char id[16];
                std::snprintf(id, sizeof id, forms[random.below(4)], static_cast<int>(random.below(30)));
                levels.push_back(level(id, random.below(2) ? "1" : "0"));
            }
            if (random.below(4) == 0)
                modes.push_back(levels);
            else
                modes.push_back(dictMode(levels));
        }
        data().setModeList(modes);
        // Bound after setModeList, so that the walk and the lookups read the same list.
        const Walk walk{data().getModeList()};
        log.clear();
        // Stored ids lie between 0 and 29; going from -1 to 31 also asks for ids beyond both ends,
        // where lookups can find nothing.
        for (int n = -1; n <= 31; ++n) {
            for (const std::string& id : {std::to_string(n), "0" + std::to_string(n)}) {
                SCOPED_TRACE("round " + std::to_string(round) + " id " + id);
                EXPECT_EQ(data().getNextLevelMapById(id), walk.next(id));
                if (Variant(id).asInt() > 0) {
                    EXPECT_EQ(data().getPreLevelMap(id), walk.previous(id));
                }
                if (n >= 0) {
                    EXPECT_EQ(static_cast<int>(data().getModeMapByLevelId(id)), walk.mode(id));
                }
            }
        }
        // Each generated level has an id and a flag of "0" or "1", so nothing may be skipped; this
        // is why Walk needs no rule for incomplete records.
        EXPECT_EQ(log.countPrefix("waring!"), 0u);
    }
}

}  // namespace
