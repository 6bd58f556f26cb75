#include "store/HttpModel.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "store/AnswerExcerpt.h"
#include "store/ServiceSettings.h"
#include "util/Identifiers.h"

namespace game {

HttpModel* HttpModel::create() {
    return engine::autoreleased(new HttpModel());
}

engine::VariantMap HttpModel::baseParams() const {
    const std::string deviceId = uniqueIndentifier_c();
    return {
        {"aid", std::string(kStoreId)},
        {"ver", appVersion_c()},
        {"cd", cdFromAidVersion_c()},
        {"sync", std::string("1")},
        {"companyId", ServiceSettings::companyId()},
        {"deviceId", deviceId},
        {"device_id", deviceId},
    };
}

std::string HttpModel::stringFromBaseParams() const {
    std::string text;
    for (const auto& [key, value] : baseParams()) {
        if (!text.empty()) text += "&";
        text += key + "=" + value.asString();
    }
    return text;
}

std::string HttpModel::stringFromParams(engine::VariantMap* parameters) const {
    if (!parameters) {
        engine::log(engine::LogLevel::Info, "params 没有设置!");
        return {};
    }
    std::string text = includeBase ? stringFromBaseParams() : std::string();
    for (const auto& [key, value] : *parameters) {
        if (!text.empty()) text += "&";
        text += key + "=" + value.asString();
    }
    return text;
}

void HttpModel::loadGetRequest() {
    const std::string address = url + "?" + stringFromParams(params);
    engine::log(engine::LogLevel::Info, "last url get:%s", url.c_str());
    auto* request = engine::HttpRequest::create();
    request->setUrl(address);
    request->setMethod(engine::HttpMethod::Post);
    request->setTag(tag);
    request->setResponseCallback(this, &HttpModel::onHttpRequestCompleted);
    engine::HttpClient::getInstance()->send(request);
}

void HttpModel::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) {
        engine::log(engine::LogLevel::Info, "返回为空!");
        deliver(false, {{"msg", std::string("返回为空")}});
        return;
    }
    if (!tag.empty()) engine::log(engine::LogLevel::Info, "%s completed", tag.c_str());
    char status[64];
    std::snprintf(status, sizeof(status), "HTTP Status Code: %ld, tag = %s", response->statusCode(),
                  tag.c_str());
    engine::log(engine::LogLevel::Info, "statusString:%s", status);
    engine::log(engine::LogLevel::Info, "response code: %ld", response->statusCode());
    if (response->succeeded()) {
        const std::string body = response->bodyText();
        engine::log(engine::LogLevel::Info, "Http Test, dump data: %s", answerExcerpt(body).c_str());
        deliver(true, {{"results", body}});
        return;
    }
    engine::log(engine::LogLevel::Info, "response failed");
    engine::log(engine::LogLevel::Info, "error buffer: %s", response->errorText().c_str());
    deliver(false, {{"msg", std::string("请求成功！返回的数据出错!")}});
}

void HttpModel::deliver(bool success, engine::VariantMap result) {
    if (callback_) {
        callback_(success, result);
    } else if (target_ && targetMethod_) {
        targetMethod_(success, result);
    } else {
        engine::log(engine::LogLevel::Warning,
                    success ? "warning! return true! 没有返回代理!" : "warning! return false! 没有返回代理!");
    }
}

}  // namespace game
