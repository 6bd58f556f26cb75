#include "store/VersionCheck.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "store/HttpModel.h"
#include "store/ServiceSettings.h"
#include "util/Identifiers.h"
#include "util/RatedKey.h"

namespace game {

bool VersionCheck::start() {
    if (isAllowExpand()) return false;
    auto* check = new VersionCheck();
    check->serverCheck();
    // From here on the model holds the check until its answer has been handled.
    check->release();
    return true;
}

std::string VersionCheck::msgByValue(int status) {
    switch (status) {
        case 1:
            return "没有找到该应用!";
        case 2:
            return "参数异常!";
        case 3:
            return "成功！版本服务已启动!";
        case 4:
            return "未启动!";
        default:
            return "未知异常错误!";
    }
}

void VersionCheck::serverCheck() {
    params_ = {
        {"mobileAppKey", std::string(kStoreId)},
        {"mobileAppVer", versionString_c()},
    };
    HttpModel* model = HttpModel::create();
    model->url = "http://" + ServiceSettings::versionServiceHost() + kCheckPath;
    model->tag = kTag;
    model->params = &params_;
    model->setTarget(this, &VersionCheck::serverCheckCallBack);
    model->loadGetRequest();
}

void VersionCheck::serverCheckCallBack(bool success, engine::VariantMap& result) {
    if (!success) {
        engine::log("获取服务器的数据没有成功!");
        return;
    }
    const std::string body = result.get("results").asString();
    rapidjson::Document json;
    json.Parse(body.data(), body.size());
    // An answer without a text "content" says nothing about the version: as malformed as one that is no JSON.
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("content") ||
        !json["content"].IsString()) {
        engine::log("服务器返回的数据异常，或出错了！");
        return;
    }
    const char* content = json["content"].GetString();
    engine::log("status is : %s", content);
    const int status = static_cast<int>(std::strtol(content, nullptr, 10));
    if (status == 3) {
        engine::UserDefault::getInstance()->setStringForKey(ratedKey(), versionString_c());
    } else {
        engine::log("msg:%s", msgByValue(status).c_str());
    }
}

}  // namespace game
