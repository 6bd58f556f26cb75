#pragma once

#include <string>

namespace engine {

// The HTTP client's transport over libcurl, for desktops and phones: plain HTTP and HTTPS (TLS through
// libcurl, certificates checked against the system's store unless a file is given), answers decoded when
// compressed, redirects followed to http and https addresses only.
class CurlTransport {
public:
    CurlTransport() = delete;

    // Makes the HTTP client send through libcurl from its next transfer on. Main thread, before any other
    // thread uses libcurl.
    static void install();

    // A PEM file of the certificates that HTTPS servers are checked against, instead of the system's (a
    // test's own certificate authority); empty for the system's. For transfers that start afterwards.
    static void setTrustedCertificates(const std::string& pemFile);
};

}  // namespace engine
