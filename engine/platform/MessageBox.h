#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shows a platform message box. The desktop player installs a presenter that draws it in the window; without
// one, boxes go to the recording presenter, which logs them and keeps them for the headless driver's dump.
class MessageBoxPresenter {
public:
    // Runs when the player has closed the box (may be empty).
    using Closed = std::function<void()>;

    virtual ~MessageBoxPresenter() = default;
    // Calls `closed` once the box is gone: when the player closes it, or at once for a box nobody has to
    // close (recorded, or a platform box that does not report its end).
    virtual void present(const std::string& message, const std::string& title, Closed closed) = 0;
};

struct ShownMessageBox {
    std::string message;
    std::string title;

    bool operator==(const ShownMessageBox&) const = default;
};

// The default presenter: one log line per box, "message box: title=<title> message=<message>", and the list
// of boxes shown so far. Nobody closes a recorded box, so it counts as closed at once.
class RecordingMessageBoxPresenter : public MessageBoxPresenter {
public:
    void present(const std::string& message, const std::string& title, Closed closed = {}) override;
    const std::vector<ShownMessageBox>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<ShownMessageBox> shown_;
};

// Main thread only.
class MessageBox {
public:
    // `closed` runs when the player has closed the box, so that what the box covers can wait for it.
    static void show(const std::string& message, const std::string& title,
                     MessageBoxPresenter::Closed closed = {});
    // Replaces the presenter; null goes back to the recording one.
    static void setPresenter(std::unique_ptr<MessageBoxPresenter> presenter);
    // The recording presenter, which holds the boxes shown while no other presenter was installed.
    static RecordingMessageBoxPresenter& recorder();
};

}  // namespace engine
