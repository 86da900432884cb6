/*
 * Finds, names, orders, reads and writes the profile files of one folder, each holding one key map
 * image. ListProfiles walks the folder and keeps the regular files whose UTF-8 name ends in the
 * extension, in any case, and whose stem IsUsableProfileName accepts. It then orders them with
 * ListedBefore. ProfileFile turns a listed name back into a path, preferring the exact "name.VPD".
 * ReadProfile, ReadImportedProfile and WriteProfile move the image through ReadRegularFile and
 * ReplaceFileAtomically, with kProfileFileSize as the size limit.
 */
#include "profile_files.h"

#include <QChar>
#include <QFile>
#include <QString>
#include <algorithm>
#include <system_error>

#include "file_io.h"
#include "profile_names.h"
#include "text_encoding.h"

namespace varnel::program {

namespace {

// Computed at compile time from the extension text, four units for ".VPD"; every extension check
// and strip below uses it.
constexpr size_t kExtensionLength = std::char_traits<char16_t>::length(kProfileExtension);

QString QtPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

bool HasProfileExtension(const std::u16string& fileName) {
    // Shorter names cannot hold the extension, and this check keeps substr from starting before
    // the name.
    if (fileName.size() < kExtensionLength) return false;
    const QString extension =
        QString::fromStdU16String(fileName.substr(fileName.size() - kExtensionLength));
    return extension.compare(QString::fromUtf16(kProfileExtension), Qt::CaseInsensitive) == 0;
}

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// The file name as Windows compares it when it lists a folder.
std::u16string UpperCaseFileName(const std::u16string& name) {
    std::u16string upper = name + kProfileExtension;
    // Each UTF-16 unit is upper-cased on its own. The extension is part of the compared text, so
    // it affects the order: "A-" gives "A-.VPD", which sorts before "A.VPD" because '-' is below
    // '.', whereas the bare names would put "A" first.
    for (char16_t& unit : upper) unit = static_cast<char16_t>(QChar::toUpper(char32_t{unit}));
    return upper;
}

}  // namespace

std::optional<std::u16string> FileNameText(const std::filesystem::path& path) {
    const std::string bytes = path.filename().native();
    std::u16string text = Utf8ToUtf16(bytes);
    // Bytes that are not valid UTF-8 do not survive the round trip unchanged, so the name is
    // refused rather than listed under an altered spelling.
    if (Utf16ToUtf8(text) != bytes) return std::nullopt;
    return text;
}

bool ListedBefore(const std::u16string& name, const std::u16string& other) {
    const std::u16string upper = UpperCaseFileName(name), otherUpper = UpperCaseFileName(other);
    // Equal upper-cased forms fall back to the raw units, so "A" comes before "a" and names
    // differing only in case still get a fixed order.
    return upper != otherUpper ? upper < otherUpper : name < other;
}

std::vector<std::u16string> ListProfiles(const std::filesystem::path& folder) {
    std::vector<std::u16string> names;
    std::error_code ec;
    // The first iteration error ends the walk; the names found until then are still sorted and
    // returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!IsRegularFile(it->path())) continue;
        const std::optional<std::u16string> fileName = FileNameText(it->path());
        if (!fileName || !HasProfileExtension(*fileName)) continue;
        // Drops the extension in whatever case it has, so "x.vpd" lists as "x".
        std::u16string name = fileName->substr(0, fileName->size() - kExtensionLength);
        if (IsUsableProfileName(name)) names.push_back(std::move(name));
    }
    // Sorting first is what lets std::unique below drop duplicates, as it only removes equal
    // neighbours.
    std::sort(names.begin(), names.end(), ListedBefore);
    // "x.VPD" and "x.vpd" beside each other are one profile (ProfileFile picks the file).
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::filesystem::path ProfileFile(const std::filesystem::path& folder, const std::u16string& name) {
    if (!IsUsableProfileName(name)) return {};
    const std::u16string fileName = name + kProfileExtension;
    std::filesystem::path exact = folder / fileName;
    // The exact name is tried before the scan, so when both "x.VPD" and "x.vpd" exist the
    // upper-case one wins.
    if (IsRegularFile(exact)) return exact;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::optional<std::u16string> candidate = FileNameText(it->path());
        // Same length plus a case-sensitive prefix of the name leaves only the extension's case
        // free; the first match in folder order is taken.
        if (candidate && candidate->size() == fileName.size() && candidate->starts_with(name) &&
            HasProfileExtension(*candidate) && IsRegularFile(it->path())) {
            return it->path();
        }
    }
    // Returned even when no such file exists, as the path a new profile is written to.
    return exact;
}

bool ProfileFileExists(const std::filesystem::path& file) {
    if (file.empty()) return false;
    QFile probe(QtPath(file));
    // True only when the file opens for reading, so an existing but unreadable file counts as
    // absent; the QFile closes it when it goes out of scope.
    return probe.open(QIODevice::ReadOnly);
}

// The path as the system names the file (no conversion to text, so any file name works).
bool ReadProfile(const std::filesystem::path& file, KeyMapImage& image) {
    if (file.empty()) return false;
    const FileRead read = ReadRegularFile(file.string(), kProfileFileSize);
    if (!read.Ok()) return false;
    // Bytes past the image's size are ignored; a 300-byte file fills the first 300 bytes and
    // leaves the rest of the image unchanged.
    std::copy_n(read.bytes.begin(), std::min(read.bytes.size(), image.size()), image.begin());
    return true;
}

ImportedFile ReadImportedProfile(const std::filesystem::path& file, KeyMapImage& image) {
    const FileRead read = ReadRegularFile(file.string(), kProfileFileSize);
    // Too large is a verdict on the content, not on access, so it reports NotAProfile rather than
    // Unreadable.
    if (read.status == FileRead::Status::TooLarge) return ImportedFile::NotAProfile;
    if (!read.Ok()) return ImportedFile::Unreadable;
    if (read.bytes.size() < kKeyMapSize) return ImportedFile::NotAProfile;
    KeyMapImage head;
    // Validated in a local copy, so a rejected file leaves the caller's image untouched.
    std::copy_n(read.bytes.begin(), kKeyMapSize, head.begin());
    if (!IsValidKeyMap(head)) return ImportedFile::NotAProfile;
    image = head;
    return ImportedFile::Profile;
}

bool WriteProfile(const std::filesystem::path& file, const KeyMapImage& image) {
    if (file.empty()) return false;
    KeyMapImage signedImage = image;
    // Signed on a copy, so the caller's image stays as it was.
    PutSignature(signedImage);
    // Value-initialised to zeros, which pad the file after the image up to kProfileFileSize bytes.
    std::array<uint8_t, kProfileFileSize> bytes{};
    std::copy(signedImage.begin(), signedImage.end(), bytes.begin());
    // ReplaceFileAtomically reports success as zero.
    return ReplaceFileAtomically(file.string(), bytes) == 0;
}

}  // namespace varnel::program
