// Profile files: one key map image per file, "NAME.VPD" in the profile folder. A file is 2313
// bytes, the 497-byte image first and zeros after it; readers take the image only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "keymap_image.h"

namespace varnel::program {

inline constexpr size_t kProfileFileSize = 2313;
inline constexpr char16_t kProfileExtension[] = u".VPD";

// The names of the profile files in the folder, each once, in the order Windows lists the same
// folder (see ListedBefore), so that the list and the positions in it stay the same from one
// run to the next whatever order the folder gives. The extension is matched without regard to
// case, so that files copied from Windows as "name.vpd" are found; only regular files count
// (a folder "x.VPD" is no profile), and files whose name could not be used as a profile name
// (or is not UTF-8) are skipped.
std::vector<std::u16string> ListProfiles(const std::filesystem::path& folder);

// Windows lists an NTFS folder in the order of its file names compared unit by unit after
// converting them to upper case, here "NAME.VPD". Names that differ only in case (which only
// a case-sensitive file system can hold) come in the order of their UTF-16 units.
bool ListedBefore(const std::u16string& name, const std::u16string& other);

// The file of profile `name`: an existing regular file "name.VPD" in any letter case of the
// extension, else "name.VPD". Empty for a name that IsUsableProfileName refuses.
std::filesystem::path ProfileFile(const std::filesystem::path& folder, const std::u16string& name);

bool ProfileFileExists(const std::filesystem::path& file);

// Reads up to 497 bytes into the start of `image`; a shorter file leaves the rest as it was.
// False when the file cannot be read or is no profile file by its kind or size: a folder, a
// device, or more than 2313 bytes.
bool ReadProfile(const std::filesystem::path& file, KeyMapImage& image);

// What a file offered for import turned out to be.
enum class ImportedFile {
    Profile,      // a regular file of 497 to 2313 bytes that begins with a valid key map image
    Unreadable,   // missing, not a regular file, or not readable
    NotAProfile,  // too short or too long, no signature, or more than 21 entries
};

// Reads a file from outside the profile folder into `image` when it is a profile file; `image`
// is left as it was otherwise. Unlike ReadProfile, which takes what a profile of the folder
// holds, this is the gate for files of unknown origin.
ImportedFile ReadImportedProfile(const std::filesystem::path& file, KeyMapImage& image);

// The file name of `path` as text; none when it is not UTF-8 (no profile can be named so).
std::optional<std::u16string> FileNameText(const std::filesystem::path& path);

// Writes the image with its signature and zeros up to 2313 bytes, replacing the file atomically
// (through a symbolic link, the file it leads to), so that a failed write leaves the old file
// whole. False on any failure.
bool WriteProfile(const std::filesystem::path& file, const KeyMapImage& image);

}  // namespace varnel::program
