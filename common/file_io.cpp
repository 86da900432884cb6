#include "file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

namespace varnel {

namespace {

constexpr int kMaxLinkHops = 40;  // as the system's own path lookup allows
// Keeps ".NAME.tmp.PID.N" within the system's 255-byte limit on names.
constexpr size_t kMaxTemporaryStem = 200;

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now, reporting the error a delayed write may only show here.
    int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int m_fd;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string SystemError(int error) {
    return std::strerror(error);
}

std::string FileRead::Reason() const {
    switch (status) {
        case Status::Read:
            return {};
        case Status::NotAFile:
            return error != 0 ? SystemError(error) : "Not a regular file";
        case Status::TooLarge:
            return "Too large (" + std::to_string(size) + " bytes; at most " +
                   std::to_string(limit) + ")";
        case Status::CannotOpen:
        case Status::ReadFailed:
            break;
    }
    return SystemError(error);
}

FileRead ReadRegularFile(const std::string& path, uint64_t sizeLimit) {
    FileRead file;
    file.limit = std::min<uint64_t>(sizeLimit, UINT64_MAX - 1);
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        file.error = errno;
        return file;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        file.status = FileRead::Status::ReadFailed;
        file.error = errno;
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status = FileRead::Status::NotAFile;
        file.error = S_ISDIR(info.st_mode) ? EISDIR : 0;
        return file;
    }
    file.size = static_cast<uint64_t>(info.st_size);
    if (file.size > file.limit) {
        file.status = FileRead::Status::TooLarge;
        return file;
    }
    // A file that grows while it is read is still read no further than one byte past the limit.
    file.bytes.reserve(static_cast<size_t>(file.size));
    uint8_t buffer[65536];
    for (;;) {
        const uint64_t room = file.limit + 1 - file.bytes.size();
        const ssize_t got =
            ::read(fd.Get(), buffer, static_cast<size_t>(std::min<uint64_t>(sizeof buffer, room)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            file.status = FileRead::Status::ReadFailed;
            file.error = errno;
            file.bytes.clear();
            return file;
        }
        if (got == 0) break;
        file.bytes.insert(file.bytes.end(), buffer, buffer + got);
        if (file.bytes.size() > file.limit) {
            file.status = FileRead::Status::TooLarge;
            file.size = file.bytes.size();
            file.bytes.clear();
            return file;
        }
    }
    file.size = file.bytes.size();
    file.status = FileRead::Status::Read;
    return file;
}

namespace {

// The file a save of `path` replaces: `path` itself, or the file its chain of symbolic links
// leads to (which need not exist yet).
int ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        std::string link(static_cast<size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
        ssize_t length = 0;
        while ((length = ::readlink(target.c_str(), link.data(), link.size())) >= 0 &&
               static_cast<size_t>(length) == link.size()) {
            link.resize(link.size() * 2);  // the link changed since lstat
        }
        if (length < 0) return errno;
        link.resize(static_cast<size_t>(length));
        target = link.starts_with('/') ? link : FolderOf(target) + "/" + link;
    }
    return ELOOP;
}

std::string TemporaryStem(const std::string& name) {
    return "." + name.substr(0, kMaxTemporaryStem) + ".tmp.";
}

// The process that wrote `entry` when it is a temporary file of a save of `name`: named
// ".NAME.tmp.PID.N" as saves name them now, or "NAME.tmp.PID" and "NAME.tmp.PID.N" as earlier
// versions of the suite did.
std::optional<pid_t> TemporaryWriter(std::string_view entry, const std::string& name) {
    for (const std::string& prefix : {TemporaryStem(name), name + ".tmp."}) {
        if (!entry.starts_with(prefix)) continue;
        const std::string_view rest = entry.substr(prefix.size());
        const size_t dot = rest.find('.');
        const std::string_view pid = rest.substr(0, dot);
        const std::string_view counter =
            dot == std::string_view::npos ? std::string_view("0") : rest.substr(dot + 1);
        const auto digits = [](std::string_view text) {
            return !text.empty() && text.size() <= 9 &&
                   std::all_of(text.begin(), text.end(),
                               [](char c) { return c >= '0' && c <= '9'; });
        };
        if (!digits(pid) || !digits(counter)) continue;
        const pid_t writer = static_cast<pid_t>(std::stol(std::string(pid)));
        if (writer > 0) return writer;
    }
    return std::nullopt;
}

bool ProcessRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes temporary files of saves of `name` in `folder` whose process has ended: a save killed
// between creating its temporary file and renaming it. Files of running processes (and of this
// one) may belong to a save in progress and stay; so do files of other users.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int saved = errno;
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry->d_name, name);
        if (!writer || *writer == ::getpid() || ProcessRuns(*writer)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
    errno = saved;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<size_t>(put);
        } else if (put < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// A new file beside `target`, created with the permissions of the file it will replace (or
// `newFileMode` less the umask for a new file).
int CreateTemporaryBeside(const std::string& folder, const std::string& target,
                          unsigned newFileMode, std::string& temporary) {
    static std::atomic<unsigned> s_nCounter{0};
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const std::string stem = folder + "/" + TemporaryStem(NameOf(target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(::getpid()) + "." + std::to_string(s_nCounter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replaces ? 0600 : newFileMode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0 && replaces) ::fchmod(fd, existing.st_mode & 07777);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename durable. A folder that cannot be opened or synced does not undo the save,
// which has already happened.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                          unsigned newFileMode) {
    std::string target;
    if (const int error = ResolveLinks(path, target)) return error;
    const std::string folder = FolderOf(target);
    RemoveLeftoverTemporaries(folder, NameOf(target));

    std::string temporary;
    Descriptor fd(CreateTemporaryBeside(folder, target, newFileMode, temporary));
    if (fd.Get() < 0) return errno;
    int error = 0;
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) error = errno;
    if (const int closeError = fd.Close(); error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

}  // namespace varnel
