#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string describe(const fs::path& file, std::string_view what, int errorNumber) {
    std::string message = "could not ";
    message += what;
    message += " '";
    message += file.string();
    message += "': ";
    message += std::strerror(errorNumber);
    return message;
}

bool fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

// Closes a file descriptor when it goes out of scope unless it was closed by hand.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports the result, which for a written file can carry a late I/O error.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

std::string temporaryPrefix(const fs::path& file) {
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about "." + string.
    std::string prefix(1, '.');
    prefix += file.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// Removes temporary files that earlier processes left next to `file` when they died mid-write.
// Files of running processes (including this one) are left alone: they may be mid-write.
void removeStaleTemporaries(const fs::path& folder, const fs::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const char* begin = name.data() + prefix.size();
        const char* stop = name.data() + name.size();
        pid_t pid = 0;
        const auto [next, result] = std::from_chars(begin, stop, pid);
        if (result != std::errc() || next == stop || *next != '-' || pid <= 0) {
            continue;
        }
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

bool writeAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool AtomicFile::write(const fs::path& file, std::string_view contents, std::string* error) {
    if (file.empty() || !file.has_filename()) {
        return fail(error, "could not write '" + file.string() + "': not a file name");
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return fail(error, "could not create folder '" + folder.string() + "': " + ec.message());
    }
    removeStaleTemporaries(folder, file);

    static std::atomic<unsigned> counter{0};
    const fs::path temporary = folder / (temporaryPrefix(file) + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter.fetch_add(1)));

    // Keep the permission bits of the file being replaced; a new file gets 0644 less umask.
    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    }

    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0) {
        return fail(error, describe(temporary, "create", errno));
    }
    auto abandon = [&](std::string_view what) {
        const int saved = errno;
        std::error_code removeError;
        fs::remove(temporary, removeError);
        return fail(error, describe(file, what, saved));
    };
    if (!writeAll(fd.get(), contents)) {
        return abandon("write");
    }
    if (::fchmod(fd.get(), mode) != 0) {
        return abandon("set permissions of");
    }
    if (::fsync(fd.get()) != 0) {
        return abandon("flush");
    }
    if (fd.close() != 0) {
        return abandon("close");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return abandon("replace");
    }

    // The rename lives in the folder's entries: flush the folder so it survives a power cut.
    // Some file systems cannot flush a folder (EINVAL); the rename is as durable as they allow.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        // The new contents are in place; only their durability across a power cut is unsure.
        return fail(error, describe(folder, "flush folder", errno));
    }
    return true;
}

std::optional<std::string> AtomicFile::read(const fs::path& file, std::string* error) {
    // Opening without blocking keeps a FIFO at the path from waiting for a writer; anything
    // but a regular file is refused before a byte is read.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        fail(error, describe(file, "read", errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        fail(error, describe(file, "read", errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(error, "could not read '" + file.string() + "': it is not a regular file");
        return std::nullopt;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    std::string contents;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(error, describe(file, "read", errno));
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
}

}  // namespace engine
