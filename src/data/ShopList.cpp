/*
 * Finds a coin pack by its product identifier with a linear search over the list in memory, and
 * reads the coin count from the pack found.
 */
#include "data/ShopList.h"

#include "data/ShopKeys.h"
#include "engine/base/Log.h"
#include "util/Identifiers.h"

namespace game {

engine::VariantMap ShopList::mapByIndentifier(const std::string& identifier) const {
    for (const engine::Variant& entry : packs_) {
        const engine::VariantMap& pack = entry.asMap();
        const std::string id = pack.get(PackKey::kId).asString();
        // Without this, a pack lacking an id would match an empty identifier or the bare bundle
        // id.
        if (id.empty()) continue;
        if (id == identifier || kBundleId + id == identifier) return pack;
    }
    engine::log(engine::LogLevel::Error, "error! 没有找到identifier:%s对应的map!", identifier.c_str());
    return {};
}

int ShopList::coinsByIdentifier(const std::string& identifier) const {
    return mapByIndentifier(identifier).get(PackKey::kCoins).asInt();
}

}  // namespace game
