#include "engine/storage/StreamFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string systemReason() {
    return errno ? std::strerror(errno) : "the write failed";
}

}  // namespace

bool writeToStream(std::FILE* stream, std::string_view contents, std::string& reason) {
    errno = 0;
    if (std::fwrite(contents.data(), 1, contents.size(), stream) != contents.size() ||
        std::fflush(stream) != 0) {
        reason = systemReason();
        std::clearerr(stream);
        return false;
    }
    return true;
}

bool writeFileInPlace(const std::string& path, std::string_view contents, std::string& reason) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        reason = systemReason();
        return false;
    }
    const bool written = writeToStream(file, contents, reason);
    errno = 0;
    // The close reports what the flush could not, such as a quota or an NFS server's late refusal.
    if (std::fclose(file) != 0 && written) {
        reason = systemReason();
        return false;
    }
    return written;
}

}  // namespace engine
