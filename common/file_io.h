// The suite's one reader of files that come from outside (macro files, recorder files, update
// files and images, backups, profiles, the settings store) and its one writer of the files it
// keeps. Reads take regular files only, up to a size the caller's format allows, so that a
// folder, a device such as /dev/zero or a huge file is refused with a reason instead of read
// until memory runs out. Writes replace the file atomically.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnel {

struct FileRead {
    enum class Status {
        Read,        // `bytes` holds the whole file
        CannotOpen,  // `error` is the system's error number
        NotAFile,    // a folder (`error` EISDIR), a device, a pipe or a socket
        TooLarge,    // `size` bytes, more than the caller allows
        ReadFailed,  // `error` is the system's error number
    };
    Status status = Status::CannotOpen;
    std::vector<uint8_t> bytes;
    int error = 0;
    uint64_t size = 0;  // the file's size; for TooLarge at least the bytes found
    uint64_t limit = 0;

    bool Ok() const { return status == Status::Read; }
    // Why the file was not read, as one phrase ("Is a directory", "Not a regular file", ...).
    std::string Reason() const;
};

// The whole file at `path` when it is a regular file (after following links) of at most
// `sizeLimit` bytes.
FileRead ReadRegularFile(const std::string& path, uint64_t sizeLimit);

// Replaces the file at `path` with `bytes`: writes a new file beside it, syncs it to disk,
// renames it over the file and syncs the folder, so that a crash leaves either the old or the
// new file whole. A symbolic link keeps pointing where it did: the file it leads to is the one
// replaced. A replaced file keeps its permissions; a new one gets `newFileMode` less the umask.
// Temporary files that an earlier save killed before its end left beside the file are removed
// first. Returns 0, or the system's error number of the step that failed (the temporary file
// is then removed and the old file is untouched).
int ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                          unsigned newFileMode = 0666);

// The system's description of an error number.
std::string SystemError(int error);

}  // namespace varnel
