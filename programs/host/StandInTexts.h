#pragma once

#include <string>

namespace host {

// The texts of the stand-in Java part's own screens (leaderboard, sharing, rating), looked up by key in the
// game's string tables of the Java part ("javapart_cn.plist" for Chinese, "javapart_en.plist" otherwise,
// beside the game's own tables) in the device language of the moment; the key itself when the table lacks
// it. What the player and the page give StandInJavaPart::setTexts.
std::string standInText(const std::string& key);

}  // namespace host
