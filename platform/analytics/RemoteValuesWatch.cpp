/*
 * Decides whether the file needs reading again by comparing its present signature with the one
 * taken at the last read.
 */
#include "platform/analytics/RemoteValuesWatch.h"

#include <system_error>
#include <utility>

namespace platform {

RemoteValuesWatch::RemoteValuesWatch(std::filesystem::path file) : file_(std::move(file)) {}

RemoteValuesWatch::Signature RemoteValuesWatch::look() const {
    std::error_code ec;
    Signature s;
    s.exists = std::filesystem::exists(file_, ec);
    if (!s.exists)
        return s;
    s.size = std::filesystem::file_size(file_, ec);
    if (ec)
        s.size = 0;
    s.written = std::filesystem::last_write_time(file_, ec);
    return s;
}

RemoteValuesFile::Contents RemoteValuesWatch::read() {
    // The signature is taken before reading: if the file is changed in between, the next look
    // differs and it is read again.
    last_ = look();
    return RemoteValuesFile::read(file_);
}

std::optional<RemoteValuesFile::Contents> RemoteValuesWatch::readIfChanged() {
    if (last_ && *last_ == look())
        return std::nullopt;
    return read();
}

}  // namespace platform
