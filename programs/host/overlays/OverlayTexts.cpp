/*
 * Keeps two constant sets of words and picks one by the device language; the purchase question is
 * assembled per language because the word order differs.
 */
#include "programs/host/overlays/OverlayTexts.h"

#include "engine/platform/Language.h"

namespace player {

namespace {

// The values are positional and must follow the field order of the struct.
const OverlayTexts kEnglish{"OK",
                            "Buy",
                            "Cancel",
                            "Close",
                            "Rewarded video",
                            "Watch to the end for the reward",
                            "Advertisement",
                            "Tap anywhere to close",
                            false};

const OverlayTexts kChinese{"确定", "购买",           "取消", "关闭", "奖励视频", "看完即可获得奖励",
                            "广告", "轻触任意处关闭", true};

}  // namespace

std::string OverlayTexts::purchaseQuestion(const std::string& title, const std::string& price) const {
    if (chinese) return "花费" + price + "购买" + title + "？";
    return "Buy " + title + " for " + price + "?";
}

// The language is read on every call, not once at startup. Anything but Chinese gets English.
const OverlayTexts& OverlayTexts::current() {
    return engine::deviceLanguage() == engine::Language::Chinese ? kChinese : kEnglish;
}

}  // namespace player
