#include "platform/analytics/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/services/Log.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesFile::~JsonLinesFile() {
    close();
}

bool JsonLinesFile::append(const engine::Json& object) {
    std::string error;
    std::string line = object.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    line += '\n';
    // A file removed or replaced since it was opened (its folder deleted mid-run) would take
    // the line with it: open the one at the path, made again, instead.
    if (fd_ >= 0 && !stillAtPath())
        close();
    if ((fd_ >= 0 || open(error)) && writeAll(line, error)) {
        failureReported_ = false;
        return true;
    }
    // Reopen on the next append: the file may have been removed or its disk freed meanwhile.
    close();
    if (!failureReported_) {
        engine::Log::get().error("Cannot write analytics file " + file_.string() + ": " + error);
        failureReported_ = true;
    }
    return false;
}

bool JsonLinesFile::open(std::string& error) {
    std::error_code ec;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        error = "cannot create its folder (" + ec.message() + ")";
        return false;
    }
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (info.st_size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, info.st_size - 1) != 1) {
            error = std::strerror(errno);
            return false;
        }
        // A line cut short by a crash: end it so the next object starts a line of its own.
        if (last != '\n' && !writeAll("\n", error))
            return false;
    }
    return true;
}

bool JsonLinesFile::stillAtPath() const {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd_, &open) == 0 && ::stat(file_.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool JsonLinesFile::writeAll(const std::string& bytes, std::string& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void JsonLinesFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
