/*
 * Hands each message box to the installed presenter, or to a recorder that logs and stores it. The
 * presenter is owned here and chosen anew for each box, so a change affects later boxes only. The
 * recorder is a separate static object, and its list survives presenter changes.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

std::unique_ptr<MessageBoxPresenter>& installedPresenter() {
    static std::unique_ptr<MessageBoxPresenter> presenter;
    return presenter;
}

}  // namespace

void RecordingMessageBoxPresenter::present(const std::string& message, const std::string& title,
                                           Closed closed) {
    log(LogLevel::Info, "message box: title=%s message=%s", title.c_str(), message.c_str());
    shown_.push_back({message, title});
    // Runs last, so a callback that reads the list finds this box in it. The test is needed
    // because calling an empty std::function throws.
    if (closed) closed();
}

void MessageBox::show(const std::string& message, const std::string& title,
                      MessageBoxPresenter::Closed closed) {
    MessageBoxPresenter* presenter = installedPresenter().get();
    if (presenter) {
        presenter->present(message, title, std::move(closed));
    } else {
        recorder().present(message, title, std::move(closed));
    }
}

void MessageBox::setPresenter(std::unique_ptr<MessageBoxPresenter> presenter) {
    installedPresenter() = std::move(presenter);
}

RecordingMessageBoxPresenter& MessageBox::recorder() {
    static RecordingMessageBoxPresenter recorder;
    return recorder;
}

}  // namespace engine
