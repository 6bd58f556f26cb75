/*
 * Checks where a message box goes: to the log and the recorder when no presenter is installed, or
 * to the presenter alone when there is one. Presenter and recorder are shared by the whole
 * process, so each test clears the recorder at both ends and removes any presenter it installed.
 * The removal has to come before the test returns, since the presenter writes into a vector local
 * to that test.
 */
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace {

using engine::MessageBox;
using engine::ShownMessageBox;

class CollectingPresenter : public engine::MessageBoxPresenter {
public:
    // The vector is borrowed and must outlive the presenter's last present().
    explicit CollectingPresenter(std::vector<ShownMessageBox>* boxes) : boxes_(boxes) {}
    void present(const std::string& message, const std::string& title, Closed closed) override {
        boxes_->push_back({message, title});
        // The callback is stored, not run, so the box counts as open until close(). Another
        // present() would replace it.
        closed_ = std::move(closed);
    }
    // The player closes the box on show.
    void close() {
        if (closed_) closed_();
    }

private:
    std::vector<ShownMessageBox>* boxes_;
    Closed closed_;
};

TEST(MessageBox, WithoutAPresenterBoxesAreLoggedAndRecorded) {
    MessageBox::recorder().clear();
    engine::LogCapture capture;
    MessageBox::show("error!", "123");
    MessageBox::show("", "");
    MessageBox::show(" ", "收到 60 金币");
    // Empty and blank texts are recorded too, not dropped. The message comes first here, while the
    // log line puts the title first.
    EXPECT_EQ(MessageBox::recorder().shown(),
              (std::vector<ShownMessageBox>{{"error!", "123"}, {"", ""}, {" ", "收到 60 金币"}}));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"message box: title=123 message=error!",
                                                         "message box: title= message=",
                                                         "message box: title=收到 60 金币 message= "}));
    MessageBox::recorder().clear();
}

TEST(MessageBox, AnInstalledPresenterTakesOverUntilRemoved) {
    MessageBox::recorder().clear();
    std::vector<ShownMessageBox> drawn;
    MessageBox::setPresenter(std::make_unique<CollectingPresenter>(&drawn));
    MessageBox::show("error!", "");
    EXPECT_EQ(drawn, (std::vector<ShownMessageBox>{{"error!", ""}}));
    EXPECT_TRUE(MessageBox::recorder().shown().empty());

    MessageBox::setPresenter(nullptr);
    MessageBox::show("back", "again");
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_EQ(MessageBox::recorder().shown(), (std::vector<ShownMessageBox>{{"back", "again"}}));
    MessageBox::recorder().clear();
}

TEST(MessageBox, WhatWaitsForTheBoxRunsWhenItIsClosed) {
    MessageBox::recorder().clear();
    int closed = 0;
    MessageBox::show("recorded", "", [&] { ++closed; });
    // The callback has already run by the time show() returns, so code waiting for a recorded box
    // cannot hang.
    EXPECT_EQ(closed, 1) << "nobody closes a recorded box";

    std::vector<ShownMessageBox> drawn;
    auto presenter = std::make_unique<CollectingPresenter>(&drawn);
    // Ownership moves to MessageBox below, so this plain pointer is the way to reach close(). It
    // must not be used after setPresenter(nullptr).
    CollectingPresenter* window = presenter.get();
    MessageBox::setPresenter(std::move(presenter));
    MessageBox::show("drawn", "", [&] { ++closed; });
    EXPECT_EQ(closed, 1) << "still on show";
    window->close();
    EXPECT_EQ(closed, 2);
    MessageBox::setPresenter(nullptr);
    MessageBox::recorder().clear();
}

}  // namespace
