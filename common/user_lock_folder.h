// Where the suite's processes keep the lock files they share (the library's exchange lock and
// the program's device lock): a folder only the user can change, so that no other user of the
// machine can take, replace or redirect a lock file before the user's own processes do.
#pragma once

#include <string>

namespace varnel {

// Whether `folder` is a folder only this user can change: the folder itself, not a symbolic link
// to one, owned by the user, with no write permission for group or others. A missing folder is
// created (0700) first when `create` says so, and so is its parent when that is missing.
bool IsPrivateFolder(const std::string& folder, bool create);

// The lock folder, the first of these that is private: $XDG_RUNTIME_DIR (the session's own);
// "varnel-UID" in $TMPDIR or /tmp, created when missing; "varnel-keypad" in $XDG_CACHE_HOME or
// ~/.cache, created when missing, for when another user took the temporary one first. Empty when
// none is. A folder found private is remembered for as long as the environment names the same
// folders (only its owner can change it), so that an exchange costs no file lookup.
std::string UserLockFolder();

// The path of lock file `name` in the lock folder; empty when there is no lock folder.
std::string UserLockFile(const std::string& name);

// Opens (creating it, 0600) lock file `name` in the lock folder for flock, never through a
// symbolic link. A lock folder removed since it was found (a cleaner of the temporary folder) is
// found again. -1 with errno set when there is no lock folder or the file cannot be opened.
int OpenUserLockFile(const std::string& name);

}  // namespace varnel
