/*
 * Checks that the key joins the bundle id, an underscore and the version with dots after the first
 * dropped, so "1.2.3" ends in "1.23" while "2.10" stays whole.
 */
#include "util/RatedKey.h"

#include <gtest/gtest.h>

#include "engine/platform/AppVersion.h"

namespace {

TEST(RatedKey, BundleIdentifierAndShortVersion) {
    for (const auto& [version, key] :
         {std::pair{"1.2.3", "com.tanglefox.words_1.23"}, std::pair{"2.10", "com.tanglefox.words_2.10"},
          std::pair{"3", "com.tanglefox.words_3"}}) {
        engine::setAppVersionOverride(version);
        EXPECT_EQ(game::ratedKey(), key);
    }
    engine::setAppVersionOverride("");
}

}  // namespace
