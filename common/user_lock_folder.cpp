/*
 * Finds the lock folder by trying each candidate from Candidates in order with IsPrivateFolder,
 * and caches the first that passes, keyed on the candidate list, under a mutex. UserLockFolder and
 * UserLockFile read through that cache. OpenUserLockFile opens a file there and, when the open
 * fails with ENOENT, forces a fresh search and tries once more.
 */
#include "user_lock_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace varnel {

namespace {

struct Candidate {
    std::string folder;
    bool create = false;
    // Compared whole, so the cache is dropped when any variable behind a candidate changes.
    bool operator==(const Candidate&) const = default;
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// In order of preference; a candidate whose variables are not set has an empty folder.
std::vector<Candidate> Candidates() {
    std::string temporary = Environment("TMPDIR");
    // An empty TMPDIR counts as unset.
    if (temporary.empty()) temporary = "/tmp";
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty() && !Environment("HOME").empty()) cache = Environment("HOME") + "/.cache";
    return {
        {Environment("XDG_RUNTIME_DIR"), false},
        {temporary + "/varnel-" + std::to_string(::geteuid()), true},
        {cache.empty() ? std::string() : cache + "/varnel-keypad", true},
    };
}

std::string ParentOf(const std::string& folder) {
    const size_t slash = folder.find_last_of('/');
    // A top-level folder such as "/tmp" gives an empty parent, on which mkdir just fails.
    return slash == std::string::npos || slash == 0 ? std::string() : folder.substr(0, slash);
}

}  // namespace

bool IsPrivateFolder(const std::string& folder, bool create) {
    if (folder.empty()) return false;
    const int saved = errno;  // a refused folder is no error of the caller's
    // Only ENOENT leads to creating the parent and retrying; an existing folder (EEXIST) goes
    // straight to the check. The retries' results are ignored because the lstat check decides.
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno == ENOENT) {
        ::mkdir(ParentOf(folder).c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
    }
    // lstat: a symbolic link is refused, not followed to a folder someone else may change.
    struct stat status {};
    const bool isPrivate = ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                           status.st_uid == ::geteuid() &&
                           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    errno = saved;
    return isPrivate;
}

namespace {

std::string FindLockFolder(bool again) {
    static std::mutex s_Mutex;
    static std::vector<Candidate> s_Checked;
    static std::string s_Found;
    // The environment is read outside the lock; only the cache is shared.
    const std::vector<Candidate> candidates = Candidates();
    std::lock_guard lock(s_Mutex);
    // `again` forces a fresh search even when the environment is unchanged, and an empty result is
    // searched again on every call.
    if (!again && !s_Found.empty() && candidates == s_Checked) return s_Found;
    s_Checked = candidates;
    s_Found.clear();
    for (const Candidate& candidate : candidates) {
        if (IsPrivateFolder(candidate.folder, candidate.create)) {
            s_Found = candidate.folder;
            break;
        }
    }
    return s_Found;
}

int OpenIn(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        errno = ENOENT;
        return -1;
    }
    // O_NOFOLLOW makes the open fail when the name is a symbolic link.
    return ::open((folder + "/" + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

std::string UserLockFolder() {
    return FindLockFolder(false);
}

std::string UserLockFile(const std::string& name) {
    const std::string folder = UserLockFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

int OpenUserLockFile(const std::string& name) {
    const int fd = OpenIn(UserLockFolder(), name);
    // Only ENOENT, a folder gone since it was found, is worth a new search; other errors return as
    // they are.
    if (fd >= 0 || errno != ENOENT) return fd;
    return OpenIn(FindLockFolder(true), name);
}

}  // namespace varnel
