#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shows a platform message box. The desktop player installs a presenter that draws it in the window; without
// one, boxes go to the recording presenter, which logs them and keeps them for the headless driver's dump.
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    virtual void present(const std::string& message, const std::string& title) = 0;
};

struct ShownMessageBox {
    std::string message;
    std::string title;

    bool operator==(const ShownMessageBox&) const = default;
};

// The default presenter: one log line per box, "message box: title=<title> message=<message>", and the list
// of boxes shown so far.
class RecordingMessageBoxPresenter : public MessageBoxPresenter {
public:
    void present(const std::string& message, const std::string& title) override;
    const std::vector<ShownMessageBox>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<ShownMessageBox> shown_;
};

// Main thread only.
class MessageBox {
public:
    static void show(const std::string& message, const std::string& title);
    // Replaces the presenter; null goes back to the recording one.
    static void setPresenter(std::unique_ptr<MessageBoxPresenter> presenter);
    // The recording presenter, which holds the boxes shown while no other presenter was installed.
    static RecordingMessageBoxPresenter& recorder();
};

}  // namespace engine
