// A small stand-in of the maker's version-check web service. It answers the game's check
//   POST or GET /orchid/m_mobileapp!checkAppVer.action?mobileAppKey=KEY&mobileAppVer=VERSION&...
// with {"content":"STATUS"}: 3 when the version is accepted, 4 when it is not, 1 for an unknown application
// key and 2 when either parameter is missing. Other parameters of the request are ignored.
//
// Usage: version-service [--port N] [--accept-version V]... [--answer-status S | --answer-body TEXT]
//                        [--http-status CODE] [--no-answer]
//   --port 0 (the default is 8080) lets the system pick a free port; the port is printed on the first line.
//   This build's own version is always accepted; each --accept-version adds one more accepted version text.
//   --help prints this usage and exits 0.
//   The other flags make the service misbehave on purpose, so the game's handling of every answer can be
//   tried: --answer-status answers {"content":"S"} whatever was asked, --answer-body answers TEXT as it is,
//   --http-status answers with that HTTP status instead of 200, --no-answer never answers (the request stays
//   open until the service is stopped).

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr const char* kAppKey = "4093715562";
constexpr const char* kCheckPath = R"(/orchid/m_mobileapp!checkAppVer\.action)";
constexpr const char* kUsage =
    "usage: %s [--port N] [--accept-version V]... [--answer-status S | --answer-body TEXT] [--http-status "
    "CODE] [--no-answer] [--help]\n";

struct Options {
    int port = 8080;
    std::set<std::string> accepted;
    std::optional<std::string> answerStatus;
    std::optional<std::string> answerBody;
    int httpStatus = 200;
    bool noAnswer = false;
};

bool parseNumber(const std::string& text, long low, long high, long& number) {
    char* end = nullptr;
    number = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && !*end && number >= low && number <= high;
}

bool parseOptions(int argc, char** argv, Options& options, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            help = true;
            return true;
        }
        if (flag == "--no-answer") {
            options.noAnswer = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        long number = 0;
        if (flag == "--port") {
            if (!parseNumber(value, 0, 65535, number)) return false;
            options.port = static_cast<int>(number);
        } else if (flag == "--accept-version") {
            options.accepted.insert(value);
        } else if (flag == "--answer-status") {
            options.answerStatus = value;
        } else if (flag == "--answer-body") {
            options.answerBody = value;
        } else if (flag == "--http-status") {
            if (!parseNumber(value, 100, 599, number)) return false;
            options.httpStatus = static_cast<int>(number);
        } else {
            return false;
        }
    }
    if (options.answerStatus && options.answerBody) return false;
    options.accepted.insert(DEFAULT_ACCEPTED_VERSION);
    return true;
}

std::string statusFor(const httplib::Request& request, const Options& options) {
    if (options.answerStatus) return *options.answerStatus;
    const std::string key = request.get_param_value("mobileAppKey");
    const std::string version = request.get_param_value("mobileAppVer");
    if (key.empty() || version.empty()) return "2";
    if (key != kAppKey) return "1";
    return options.accepted.count(version) ? "3" : "4";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!parseOptions(argc, argv, options, help)) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    if (help) {
        std::printf(kUsage, argv[0]);
        return 0;
    }

    httplib::Server server;
    auto check = [&options](const httplib::Request& request, httplib::Response& response) {
        if (options.noAnswer) {
            std::printf("check mobileAppVer=%s -> no answer\n",
                        request.get_param_value("mobileAppVer").c_str());
            std::fflush(stdout);
            // Holds the connection open; the process ends when it is stopped.
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        }
        const std::string body = options.answerBody ? *options.answerBody
                                                    : "{\"content\":\"" + statusFor(request, options) + "\"}";
        std::printf("check mobileAppVer=%s -> %d %s\n", request.get_param_value("mobileAppVer").c_str(),
                    options.httpStatus, body.c_str());
        std::fflush(stdout);
        response.status = options.httpStatus;
        response.set_content(body, options.answerBody ? "text/plain" : "application/json");
    };
    server.Get(kCheckPath, check);
    server.Post(kCheckPath, check);

    const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                       : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "version-service: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::printf("version-service listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
