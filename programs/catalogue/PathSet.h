#pragma once

#include <string>
#include <vector>

#include "Grid.h"
#include "engine/base/Random.h"

namespace catalogue {

// Cell numbers in tracing order; one idiom lies on one path.
using Path = std::vector<int>;
// Paths that together cover every cell in play of a board once.
using PathSet = std::vector<Path>;

// The catalogue's text forms: cells joined by ",", paths by "/", sets by "?".
std::string formatPath(const Path& path);
std::string formatPathSet(const PathSet& set);
std::string formatPathSets(const std::vector<PathSet>& sets);

// The same cells in the same order read from either end, so two sets that differ only in the direction or
// order of their paths compare equal: the board reverses paths at random and fills them in random order.
std::vector<Path> canonicalForm(const PathSet& set);

// Up to `count` path sets for the grid, each a partition of the cells in play into paths of four neighbouring
// cells, no two with the same canonical form. A grid with fewer such partitions yields fewer sets. The paths
// of a set come in random order and direction; the same state of random gives the same sets.
std::vector<PathSet> generatePathSets(const Grid& grid, int count, engine::Random& random);

}  // namespace catalogue
