/*
 * Keeps the pointer to the running application object and the single record of the view it draws
 * into. The constructor and destructor maintain the pointer. Installing a factory only stores it;
 * createView then calls it and records the title and attributes that the getters return.
 */
#include "engine/platform/Application.h"

#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

Application* current = nullptr;

struct ViewState {
    Application::ViewFactory factory;
    bool created = false;
    std::string title;
    ContextAttributes attributes;
};

ViewState& view() {
    static ViewState state;
    return state;
}

}  // namespace

Application::Application() {
    if (current) log(LogLevel::Error, "error! a second application object replaces the first");
    current = this;
}

Application::~Application() {
    // An older object that dies after a newer one took over must leave the newer one's pointer
    // alone.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::setViewFactory(ViewFactory factory) {
    view().factory = std::move(factory);
}

bool Application::hasView() {
    return view().created;
}

bool Application::createView(const std::string& title, const ContextAttributes& attributes) {
    ViewState& state = view();
    if (state.created) return true;
    // An empty factory skips the call and counts as success. On failure nothing is recorded, so
    // createView can be tried again.
    FAIL_COND_RETURN(state.factory && !state.factory(title, attributes), false,
                     "error! the view \"%s\" cannot be opened", title.c_str());
    state.created = true;
    state.title = title;
    state.attributes = attributes;
    return true;
}

const ContextAttributes& Application::viewAttributes() {
    return view().attributes;
}

const std::string& Application::viewTitle() {
    return view().title;
}

// The factory stays installed, so a later createView opens through it again.
void Application::resetView() {
    ViewState& state = view();
    state.created = false;
    state.title.clear();
    state.attributes = ContextAttributes();
}

}  // namespace engine
