/*
 * Cuts a board at random into paths of four cells and writes such sets as text. Generation
 * backtracks: cover takes the lowest free cell, pathsThrough lists the paths that could hold it,
 * and regionsDivisible drops positions that cannot be finished. They share a vector of covered
 * flags indexed by cell number, whose slot 0 is unused. Each finished set is checked for repeats
 * in canonical form before its paths are turned and shuffled.
 */
#include "PathSet.h"

#include <algorithm>
#include <functional>
#include <set>

namespace catalogue {

namespace {

constexpr size_t kPathLength = 4;

template <typename T>
void shuffle(std::vector<T>& items, engine::Random& random) {
    // Works from the back, swapping the last open slot with a random one up to and including
    // itself; the random result must stay below i, as it is used as an index.
    for (size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.below(static_cast<uint32_t>(i))]);
    }
}

template <typename T>
std::string joined(const std::vector<T>& items, const char* separator,
                   std::function<std::string(const T&)> text) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += text(items[i]);
    }
    return out;
}

// Every path of four free cells through neighbours that contains `cell`, each listed once (from its
// lower-numbered end).
std::vector<Path> pathsThrough(const Grid& grid, const std::vector<bool>& covered, int cell) {
    std::vector<Path> found;
    Path path;
    // Each call takes back its own push before it returns, so path is empty again for the next
    // start.
    std::function<void(int)> extend = [&](int current) {
        path.push_back(current);
        if (path.size() == kPathLength) {
            // The search meets every path from both ends, and this keeps one of them: 1,2,3,4
            // stays and 4,3,2,1 is dropped. The wanted cell may stand anywhere in the path, so it
            // is looked for only at full length.
            if (path.front() < path.back() && std::find(path.begin(), path.end(), cell) != path.end())
                found.push_back(path);
        } else {
            for (int next : grid.neighboursOf(current)) {
                if (!covered[next] && std::find(path.begin(), path.end(), next) == path.end()) extend(next);
            }
        }
        path.pop_back();
    };
    for (int start = 1; start <= grid.cellCount(); ++start) {
        if (grid.inPlay(start) && !covered[start]) extend(start);
    }
    return found;
}

// False when some connected region of free cells cannot be cut into paths of four.
bool regionsDivisible(const Grid& grid, const std::vector<bool>& covered) {
    // Covered cells count as seen from the start and so act as walls between regions.
    std::vector<bool> seen(covered);
    for (int start = 1; start <= grid.cellCount(); ++start) {
        if (!grid.inPlay(start) || seen[start]) continue;
        size_t size = 0;
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            ++size;
            for (int next : grid.neighboursOf(cell)) {
                if (!seen[next]) {
                    // Marked when pushed, not when popped, so a cell reached from two sides is
                    // counted once.
                    seen[next] = true;
                    stack.push_back(next);
                }
            }
        }
        // No path can leave its region, so a region of 6 cells has 2 left over whatever is tried.
        // A size that divides does not yet prove that a cover exists.
        if (size % kPathLength != 0) return false;
    }
    return true;
}

// Covers the free cells by backtracking: the lowest free cell must lie on some path, so try those paths in
// random order.
bool cover(const Grid& grid, std::vector<bool>& covered, PathSet& set, engine::Random& random) {
    int first = 0;
    for (int cell = 1; cell <= grid.cellCount() && first == 0; ++cell) {
        if (grid.inPlay(cell) && !covered[cell]) first = cell;
    }
    // Cells are numbered from 1, so 0 means that no free cell is left and the cover is complete.
    if (first == 0) return true;
    std::vector<Path> candidates = pathsThrough(grid, covered, first);
    shuffle(candidates, random);
    for (const Path& path : candidates) {
        for (int cell : path)
            covered[cell] = true;
        set.push_back(path);
        // Success leaves covered and set filled for the caller; otherwise both are put back before
        // the next candidate.
        if (regionsDivisible(grid, covered) && cover(grid, covered, set, random)) return true;
        set.pop_back();
        for (int cell : path)
            covered[cell] = false;
    }
    return false;
}

}  // namespace

std::string formatPath(const Path& path) {
    // The element type is spelled out because it cannot be deduced from a lambda through
    // std::function.
    return joined<int>(path, ",", [](const int& cell) { return std::to_string(cell); });
}

std::string formatPathSet(const PathSet& set) {
    return joined<Path>(set, "/", formatPath);
}

std::string formatPathSets(const std::vector<PathSet>& sets) {
    return joined<PathSet>(sets, "?", formatPathSet);
}

std::vector<Path> canonicalForm(const PathSet& set) {
    std::vector<Path> paths;
    for (const Path& path : set) {
        Path reversed(path.rbegin(), path.rend());
        paths.push_back(std::min(path, reversed));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<PathSet> generatePathSets(const Grid& grid, int count, engine::Random& random) {
    std::vector<PathSet> sets;
    std::set<std::vector<Path>> seen;
    // Small grids have few partitions; give up on finding a new one after this many repeats in a row.
    constexpr int kMaxRepeats = 200;
    int repeats = 0;
    while (static_cast<int>(sets.size()) < count && repeats < kMaxRepeats) {
        std::vector<bool> covered(static_cast<size_t>(grid.cellCount()) + 1, false);
        PathSet set;
        // cover tries every candidate before it fails, so a failure means the grid has no
        // partition at all and another round would not help.
        if (!regionsDivisible(grid, covered) || !cover(grid, covered, set, random)) break;
        if (!seen.insert(canonicalForm(set)).second) {
            ++repeats;
            continue;
        }
        repeats = 0;
        for (Path& path : set) {
            if (random.below(2) == 1) std::reverse(path.begin(), path.end());
        }
        shuffle(set, random);
        sets.push_back(std::move(set));
    }
    return sets;
}

}  // namespace catalogue
