#pragma once

namespace engine {

// The HTTP client's transport in the browser, which has neither libcurl nor threads to wait in: transfers go
// through the browser's own requests (emscripten's Fetch API), one at a time as on the desktop, and their
// outcomes are delivered from the fetch callbacks on the main thread. The browser decodes compressed answers
// and holds a body until it has arrived, so both size limits are checked on the whole decoded body.
class FetchTransport {
public:
    FetchTransport() = delete;

    // Makes the HTTP client send through the browser from its next transfer on.
    static void install();
};

}  // namespace engine
