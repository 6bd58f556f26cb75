#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/EngineFixture.h"

namespace game {

// The store's network code on the main loop: a fresh settings store, and frames run in real time until the
// HTTP client has no request left (the answers come from real servers on 127.0.0.1).
class StoreNetFixture : public testing_support::EngineFixture {
protected:
    // The fixture's reset of the program state points the settings store back at the user's directory.
    void SetUp() override {
        EngineFixture::SetUp();
        data_.enter();
    }
    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        EngineFixture::TearDown();
    }

    // False when a request is still open after the limit, which only keeps a broken build from hanging.
    bool runUntilAnswered() {
        using namespace std::chrono_literals;
        const auto limit = std::chrono::steady_clock::now() + 15s;
        while (engine::HttpClient::getInstance()->outstandingCount() > 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            stepFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        stepFrames(1);
        return true;
    }

    testing_support::DataDirectory data_;
};

}  // namespace game
