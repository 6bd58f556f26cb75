#include "store/VersionCheck.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/storage/UserDefault.h"
#include "store/AnswerExcerpt.h"
#include "store/HttpModel.h"
#include "store/ServiceSettings.h"
#include "util/Identifiers.h"
#include "util/RatedKey.h"

namespace game {

std::string VersionCheck::serviceAddress(const std::string& host) {
    for (const char* scheme : {"http://", "https://"})
        if (host.rfind(scheme, 0) == 0) return host;
    return "http://" + host;
}

bool VersionCheck::start() {
    if (isAllowExpand()) return false;
    // This handle goes at the end of the call; from then on the model holds the check until its answer has
    // been handled.
    engine::RefPtr<VersionCheck> check = engine::RefPtr<VersionCheck>::adopt(new VersionCheck());
    check->serverCheck();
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
    model->url = serviceAddress(ServiceSettings::versionServiceHost()) + kCheckPath;
    model->tag = kTag;
    model->params = &params_;
    model->setTarget(this, &VersionCheck::serverCheckCallBack);
    model->loadGetRequest();
}

void VersionCheck::serverCheckCallBack(bool success, engine::VariantMap& result) {
    if (!success) {
        engine::log(engine::LogLevel::Info, "获取服务器的数据没有成功!");
        return;
    }
    const std::string body = result.get("results").asString();
    rapidjson::Document json;
    // Iterative: the parser keeps its nesting on the heap, so an answer of a million nested arrays cannot
    // overflow the stack. The document's pool allocator frees the tree without recursing either.
    json.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    // An answer without a text "content" says nothing about the version: as malformed as one that is no JSON.
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("content") ||
        !json["content"].IsString()) {
        engine::log(engine::LogLevel::Info, "服务器返回的数据异常，或出错了！");
        return;
    }
    const rapidjson::Value& content = json["content"];
    engine::log(engine::LogLevel::Info, "status is : %s",
                answerExcerpt({content.GetString(), content.GetStringLength()}).c_str());
    const int status = static_cast<int>(std::strtol(content.GetString(), nullptr, 10));
    if (status == 3) {
        engine::UserDefault::getInstance()->setStringForKey(ratedKey(), versionString_c());
    } else {
        engine::log(engine::LogLevel::Info, "msg:%s", msgByValue(status).c_str());
    }
}

}  // namespace game
