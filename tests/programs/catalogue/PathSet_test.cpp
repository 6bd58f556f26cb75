/*
 * Checks the path sets that divide a grid's cells in play into four-cell paths, from the neighbour
 * rule up to generation and text form. The generator tests pass each set to one helper that counts
 * how often a cell is covered, and collect canonical forms in a std::set to catch repeats. They
 * draw from the shared random generator, so each seeds it before generating and depends on no
 * earlier test.
 */
#include "programs/catalogue/PathSet.h"

#include <gtest/gtest.h>

#include <set>

#include "programs/catalogue/Grid.h"

namespace {

using catalogue::Grid;
using catalogue::PathSet;

// Every cell in play on exactly one path of four cells through neighbours.
void expectPartition(const Grid& grid, const PathSet& set) {
    // Cells are numbered from 1, so the extra slot lets a cell number index the vector directly;
    // slot 0 stays unused.
    std::vector<int> covered(static_cast<size_t>(grid.cellCount()) + 1, 0);
    for (const auto& path : set) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on to its next set.
        ASSERT_EQ(path.size(), 4u) << catalogue::formatPathSet(set);
        for (size_t i = 0; i < path.size(); ++i) {
            // Stops before a cell that is not in play can be used as an index into covered.
            ASSERT_TRUE(grid.inPlay(path[i])) << catalogue::formatPathSet(set);
            if (i > 0) {
                EXPECT_TRUE(grid.neighbours(path[i - 1], path[i])) << catalogue::formatPathSet(set);
            }
            ++covered[path[i]];
        }
    }
    // Comparing with 0 for cells out of play and 1 for the rest catches gaps and double covering
    // in one pass.
    for (int cell = 1; cell <= grid.cellCount(); ++cell)
        EXPECT_EQ(covered[cell], grid.inPlay(cell) ? 1 : 0)
            << "cell " << cell << " in " << catalogue::formatPathSet(set);
}

TEST(Grid, NeighboursAreTheEightDirections) {
    const Grid& grid = *catalogue::gridForMode(9);  // 3 x 4
    // Rows run 1-4, 5-8 and 9-12, so cell 1 (row 1, column 1) touches cell 6 (row 2, column 2),
    // while 4 and 5 differ by one yet lie at opposite ends of their rows.
    EXPECT_TRUE(grid.neighbours(1, 2));
    EXPECT_TRUE(grid.neighbours(1, 6));   // diagonal
    EXPECT_TRUE(grid.neighbours(8, 3));   // diagonal up
    EXPECT_FALSE(grid.neighbours(2, 9));  // knight's move
    EXPECT_FALSE(grid.neighbours(4, 5));  // end of a row to the start of the next
    EXPECT_FALSE(grid.neighbours(6, 6));
    EXPECT_FALSE(grid.neighbours(12, 13));  // outside
    // The centre of a 3 x 3 grid has eight neighbours, but cell 9 is out of play in mode 8 and is
    // left out.
    EXPECT_EQ(catalogue::gridForMode(8)->neighboursOf(5), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(catalogue::gridForMode(13), nullptr);
}

TEST(GeneratePathSets, EverySetPartitionsTheCellsInPlayAndNoTwoAreAlike) {
    engine::Random& random = engine::Random::shared();
    random.seed(7);
    for (const Grid& grid : catalogue::allGrids()) {
        const auto sets = catalogue::generatePathSets(grid, 8, random);
        EXPECT_EQ(sets.size(), 8u) << "mode " << grid.mode;
        std::set<std::vector<catalogue::Path>> forms;
        for (const auto& set : sets) {
            EXPECT_EQ(static_cast<int>(set.size()), grid.idiomsPerBoard());
            expectPartition(grid, set);
            // The canonical form disregards the order of paths and their direction, so a set that
            // differs from an earlier one only in those fails the insert.
            EXPECT_TRUE(forms.insert(catalogue::canonicalForm(set)).second) << catalogue::formatPathSet(set);
        }
    }
}

TEST(GeneratePathSets, StopsWhenTheGridHasNoNewPartition) {
    engine::Random& random = engine::Random::shared();
    random.seed(3);
    const Grid& grid = *catalogue::gridForMode(8);
    // The 3 x 3 grid without its ninth cell has 134 partitions into two paths (counted by brute force); the
    // search must end, with no repeats, having found most of them.
    const auto sets = catalogue::generatePathSets(grid, 1000, random);
    EXPECT_GT(sets.size(), 100u);
    EXPECT_LE(sets.size(), 134u);
    std::set<std::vector<catalogue::Path>> forms;
    for (const auto& set : sets) {
        expectPartition(grid, set);
        EXPECT_TRUE(forms.insert(catalogue::canonicalForm(set)).second) << catalogue::formatPathSet(set);
    }
}

TEST(GeneratePathSets, SameSeedSameSetsOtherSeedOtherSets) {
    engine::Random& random = engine::Random::shared();
    const Grid& grid = *catalogue::gridForMode(12);
    random.seed(42);
    const std::string first = catalogue::formatPathSets(catalogue::generatePathSets(grid, 8, random));
    // Generating consumed random numbers, so the seed has to be set again to replay the same
    // sequence.
    random.seed(42);
    EXPECT_EQ(catalogue::formatPathSets(catalogue::generatePathSets(grid, 8, random)), first);
    random.seed(43);
    EXPECT_NE(catalogue::formatPathSets(catalogue::generatePathSets(grid, 8, random)), first);
}

TEST(FormatPathSets, UsesTheCatalogueSeparators) {
    const std::vector<PathSet> sets{{{1, 2, 3, 4}, {8, 7, 6, 5}}, {{1, 5, 6, 2}, {3, 7, 8, 4}}};
    EXPECT_EQ(catalogue::formatPathSets(sets), "1,2,3,4/8,7,6,5?1,5,6,2/3,7,8,4");
    // Formatting keeps paths as given, whereas the canonical form turns 8,7,6,5 into 5,6,7,8 and
    // puts the path starting at 1 first.
    EXPECT_EQ(catalogue::canonicalForm({{8, 7, 6, 5}, {1, 2, 3, 4}}),
              (std::vector<catalogue::Path>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
}

}  // namespace
