#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Variant.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

namespace game {

// One request to the maker's web services. The query is the base parameters (application, version, company
// key, a fresh device id) followed by the caller's parameters; it travels in the address of a POST with an
// empty body. The answer reaches the receiver as (success, map): {"results": body} when the service answered
// with a 2xx status, {"msg": why} otherwise.
//
// The request sent by loadGetRequest retains the model until its completion has run, and the model retains
// a target receiver until then, so neither needs an owner meanwhile. Main thread only.
class HttpModel : public engine::Ref {
public:
    using Callback = std::function<void(bool success, engine::VariantMap& result)>;

    // Autoreleased, with includeBase true.
    static HttpModel* create();

    // The service address without query.
    std::string url;
    std::string tag;
    // The caller's parameters; read when loadGetRequest builds the query, so they must live until then.
    engine::VariantMap* params = nullptr;
    // Puts the base parameters in front of the caller's.
    bool includeBase = true;

    // The receiver: a callback, or a member function of a target that stays retained until delivery. A set
    // callback wins over a target.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <typename T>
    void setTarget(T* target, void (T::*method)(bool, engine::VariantMap&)) {
        target_ = target;
        targetMethod_ = [target, method](bool success, engine::VariantMap& result) {
            (target->*method)(success, result);
        };
    }

    // The base parameters as key=value pairs joined by "&"; values are not escaped.
    std::string stringFromBaseParams() const;
    // The base text (when includeBase) followed by each of params as "&key=value" (no "&" when nothing comes
    // before it); empty text and "params 没有设置!" when params is null.
    std::string stringFromParams(engine::VariantMap* params) const;
    // Sends url + "?" + stringFromParams(params) with the engine's HTTP client. Only url is logged: the query
    // holds the company key.
    void loadGetRequest();
    // The client's completion.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    HttpModel() = default;

    engine::VariantMap baseParams() const;
    void deliver(bool success, engine::VariantMap result);

    Callback callback_;
    engine::RefPtr<engine::Ref> target_;
    Callback targetMethod_;
};

}  // namespace game
