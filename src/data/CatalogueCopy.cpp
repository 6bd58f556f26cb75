#include "data/CatalogueCopy.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "data/CatalogueKeys.h"
#include "data/Counters.h"
#include "engine/base/Log.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"

namespace game {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

VariantVector CatalogueCopy::read(const std::string& fileName, bool& salvaged) {
    salvaged = false;
    const std::string path = writablePath(fileName);
    const bool present = engine::FileUtils::pathExists(path);
    // A copy the program may not read is not damaged: it is left as it is, and nothing is written over it.
    if (present && ::access(path.c_str(), R_OK) != 0 && errno == EACCES) {
        unusableCopies_.insert(fileName);
        engine::log(
            engine::LogLevel::Error,
            "error! catalogue: %s: no permission to read it; it is left as it is and no progress is saved",
            path.c_str());
        return {};
    }
    VariantVector modes = getItems(fileName);
    if (!present || !modes.empty()) {
        if (present) wholeCopies_.insert(fileName);
        return modes;
    }
    // The levels the damage did not touch, and the previous generation of the copy for the rest; the
    // progress of both is carried into a fresh list by the caller.
    size_t lost = 0;
    engine::Variant damaged = engine::plist::salvageFile(path, lost);
    engine::Variant previous = engine::plist::readFile(engine::previousGeneration(path));
    // Mode by mode (a bought mode is known by its place), the levels of both.
    VariantVector sources;
    for (const engine::Variant* source : {&previous, &damaged}) {
        const engine::Variant* list = source->isMap() ? source->asMap().find(CatalogueKey::kModes) : nullptr;
        // A flipped bit in the root's key leaves the list under another name, the root's only array.
        if (!list && source->isMap())
            for (const auto& [key, value] : source->asMap())
                if (value.isVector()) list = &value;
        if (!list || !list->isVector()) continue;
        const VariantVector& modes = list->asVector();
        if (sources.size() < modes.size()) sources.resize(modes.size(), Variant(VariantMap{}));
        for (size_t index = 0; index < modes.size(); ++index) {
            if (!modes[index].isMap()) continue;
            const VariantMap& mode = modes[index].asMap();
            VariantMap& merged = sources[index].asMap();
            if (mode.get(ModeKey::kBuy).asString() == "1") merged.set(ModeKey::kBuy, "1");
            const engine::Variant* levels = mode.find(ModeKey::kLevels);
            if (!levels || !levels->isVector()) continue;
            engine::Variant& into = merged[ModeKey::kLevels];
            if (!into.isVector()) into = Variant(VariantVector{});
            for (const Variant& level : levels->asVector())
                into.asVector().push_back(level);
        }
    }
    const std::string kept = engine::FileUtils::keepAside(path);
    engine::log(
        engine::LogLevel::Error,
        "error! catalogue: the writable copy %s cannot be read as a whole; kept as %s; the progress of what "
        "could be read of it (%zu entries lost) and of %s is carried into a copy rebuilt from the resource "
        "file",
        path.c_str(), kept.empty() ? "(nothing, it could not be moved)" : kept.c_str(), lost,
        previous.isMap() ? "its previous generation" : "no previous generation");
    salvaged = true;
    return sources;
}

VariantVector CatalogueCopy::getItems(const std::string& fileName) {
    const std::string path = writablePath(fileName);
    engine::log(engine::LogLevel::Info, "full path:%s", path.c_str());
    // No copy before the first save is normal: only the line below tells of it, no reader's warning.
    VariantMap root = engine::FileUtils::pathExists(path)
                          ? engine::FileUtils::getInstance().getValueMapFromFile(path)
                          : VariantMap();
    if (root.empty()) {
        engine::log(engine::LogLevel::Info, "get null valueMap!");
        return {};
    }
    logRootEntries(root);
    Variant* modes = root.find(CatalogueKey::kModes);
    if (!modes || !modes->isVector()) return {};
    if (fileName == kWordsItemsFile) {
        const Variant* folded = root.find(CatalogueKey::kPassesFolded);
        foldedInCopy_ = folded && folded->getType() == Variant::Type::Integer && folded->asInt64() >= 0 &&
                                folded->asInt64() <= Counters::kMax
                            ? folded->asInt()
                            : -1;
    }
    return std::move(modes->asVector());
}

VariantVector CatalogueCopy::loadDataFromPlist(const std::string& fileName) {
    VariantMap root = engine::FileUtils::getInstance().getValueMapFromFile(fileName);
    Variant* items = root.find(CatalogueKey::kItems);
    if (!items || !items->isVector()) return {};
    return std::move(items->asVector());
}

bool CatalogueCopy::write(const std::string& fileName, VariantVector& modes) {
    VariantMap root;
    root.appendUnique(CatalogueKey::kModes, Variant(std::move(modes)));
    if (fileName == kWordsItemsFile && foldedInCopy_ >= 0)
        root.appendUnique(CatalogueKey::kPassesFolded, foldedInCopy_);
    logRootEntries(root);
    const std::string path = writablePath(fileName);
    engine::log(engine::LogLevel::Info, "full path:%s", path.c_str());
    // The new copy replaces the old one in one rename, so a crash at any moment leaves a complete catalogue.
    auto& files = engine::FileUtils::getInstance();
    if (unusableCopies_.count(fileName)) {
        engine::log(engine::LogLevel::Error,
                    "error! catalogue: %s not saved: no permission to read the copy there", path.c_str());
        modes = std::move(root.find(CatalogueKey::kModes)->asVector());
        return false;
    }
    // The copy on disk becomes the previous generation only when it is known whole.
    if (wholeCopies_.count(fileName)) engine::keepPreviousGeneration(path);
    const bool written = files.writeToFile(root, path) || files.writeToFile(root, path);
    if (written) wholeCopies_.insert(fileName);
    modes = std::move(root.find(CatalogueKey::kModes)->asVector());
    return written;
}

bool CatalogueCopy::bUpdatedForItems(const std::string& fileName) {
    const std::string stamp = engine::UserDefault::getInstance()->getStringForKey(fileName);
    return !stamp.empty() && stamp >= engine::appVersion();
}

void CatalogueCopy::saveUpdatedForItems(const std::string& fileName) {
    engine::UserDefault::getInstance()->setStringForKey(fileName, engine::appVersion());
}

void CatalogueCopy::logRootEntries(const VariantMap& root) {
    for (const auto& [key, value] : root) {
        engine::log(engine::LogLevel::Info, "key:%s", key.c_str());
        engine::log(engine::LogLevel::Info, "value:%s", value.describe().c_str());
    }
}

std::string CatalogueCopy::writablePath(const std::string& fileName) {
    return engine::FileUtils::getInstance().getWritablePath() + fileName;
}

}  // namespace game
