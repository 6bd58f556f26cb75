// A small stand-in of the maker's version-check web service. It answers the game's check
//   POST or GET /orchid/m_mobileapp!checkAppVer.action?mobileAppKey=KEY&mobileAppVer=VERSION&...
// with {"content":"STATUS"}: 3 when the version is accepted, 4 when it is not, 1 for an unknown application
// key and 2 when either parameter is missing. Other parameters of the request are ignored.
//
// Usage: version-service [--port N] [--accept-version V]...
//   --port 0 (the default is 8080) lets the system pick a free port; the port is printed on the first line.
//   Each --accept-version adds one accepted version text; without any, this build's own version is accepted.

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr const char* kAppKey = "4093715562";
constexpr const char* kCheckPath = R"(/orchid/m_mobileapp!checkAppVer\.action)";

struct Options {
    int port = 8080;
    std::set<std::string> accepted;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || port < 0 || port > 65535) return false;
            options.port = static_cast<int>(port);
        } else if (flag == "--accept-version") {
            options.accepted.insert(value);
        } else {
            return false;
        }
    }
    if (options.accepted.empty()) options.accepted.insert(DEFAULT_ACCEPTED_VERSION);
    return true;
}

const char* statusFor(const httplib::Request& request, const std::set<std::string>& accepted) {
    const std::string key = request.get_param_value("mobileAppKey");
    const std::string version = request.get_param_value("mobileAppVer");
    if (key.empty() || version.empty()) return "2";
    if (key != kAppKey) return "1";
    return accepted.count(version) ? "3" : "4";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--port N] [--accept-version V]...\n", argv[0]);
        return 2;
    }

    httplib::Server server;
    auto check = [&options](const httplib::Request& request, httplib::Response& response) {
        const char* status = statusFor(request, options.accepted);
        std::printf("check mobileAppVer=%s -> %s\n", request.get_param_value("mobileAppVer").c_str(), status);
        std::fflush(stdout);
        response.set_content(std::string("{\"content\":\"") + status + "\"}", "application/json");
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
