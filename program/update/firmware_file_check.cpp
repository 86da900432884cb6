/*
 * Judges a firmware update file against the attached keypad and words the judgement for the owner.
 * CheckFirmwareFileFits reads the file, capped at the largest possible update size, and hands the
 * bytes to CheckFirmwareBytesFit. That function checks the product tag, the image size and
 * emptiness before asking which keypad is present, so a damaged or oversized file is refused
 * without looking at the device. FirmwareVerdictText and FirmwareRefusalText turn the resulting
 * FirmwareFileCheck into sentences.
 */
#include "firmware_file_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "file_io.h"

namespace varnel::program {

std::string KeypadIdentityText(uint16_t vendorId, uint16_t productId) {
    char text[16];
    // Zero-padded hex: vendor 0x1C6C and product 0xC008 give "1C6C:C008", ten characters including
    // the terminator.
    std::snprintf(text, sizeof text, "%04X:%04X", vendorId, productId);
    return text;
}

std::string FirmwareVerdictText(const FirmwareFileCheck& check, const std::string& path) {
    switch (check.verdict) {
        case FirmwareFileVerdict::Fits:
            return "fits the attached keypad";
        case FirmwareFileVerdict::Unreadable:
            return "cannot be read: " + check.error;
        case FirmwareFileVerdict::NotAnUpdateFile:
            return path + " is not a keypad update file (no update header)";
        case FirmwareFileVerdict::EmptyImage:
            return "it holds no application image, so there is nothing to program";
        case FirmwareFileVerdict::TooLarge:
            return "its image of " + std::to_string(check.imageSize) +
                   " bytes is larger than the keypad's " + std::to_string(kApromFlashSize) +
                   "-byte application flash";
        case FirmwareFileVerdict::OtherKeypad:
            return "it is meant for keypad " + KeypadIdentityText(check.vendorId, check.productId) +
                   ", which is not the one attached";
    }
    // Reached only for a value outside the enumerators, since the switch returns for each of them.
    return "";
}

std::string FirmwareRefusalText(const FirmwareFileCheck& check, const std::string& path) {
    // An unreadable file gets its own wording, without "Refused" or "Nothing was changed".
    if (check.verdict == FirmwareFileVerdict::Unreadable) {
        return "Cannot read " + path + ": " + check.error;
    }
    return "Refused " + path + ": " + FirmwareVerdictText(check, path) + ". Nothing was changed.";
}

FirmwareFileCheck CheckFirmwareBytesFit(CLumoApi& api, const std::vector<uint8_t>& file) {
    FirmwareFileCheck check;
    check.fileSize = static_cast<uint32_t>(file.size());
    // The ids are taken whenever the file reaches kFirmwareIdEnd, even when the tag check below
    // rejects it, so the check can still name the intended keypad.
    if (file.size() >= kFirmwareIdEnd) {
        check.named = true;
        uint16_t ids[2] = {};
        api.GetFirmwareFileId(file.data(), ids);
        check.vendorId = ids[0];
        check.productId = ids[1];
    }
    if (file.size() < kFirmwareHeaderSize ||
        std::memcmp(file.data(), kFirmwareProductTag, kFirmwareTagSize) != 0) {
        check.verdict = FirmwareFileVerdict::NotAnUpdateFile;
        return check;
    }
    // This cannot wrap: the size is at least kFirmwareHeaderSize here.
    check.imageSize = check.fileSize - kFirmwareHeaderSize;
    if (check.imageSize > kApromFlashSize) {
        check.verdict = FirmwareFileVerdict::TooLarge;
        return check;
    }
    if (check.imageSize == 0) {
        check.verdict = FirmwareFileVerdict::EmptyImage;
        return check;
    }
    const uint16_t fileIdentity[] = {check.vendorId, check.productId};
    // A keypad in its boot loader answers to the boot loader identity, so the application identity
    // comes from its data block instead; a failed read counts as another keypad.
    if (api.IsDevicePresent(kBootLoaderIdentity)) {
        check.keypadInBootLoader = true;
        uint8_t block[kBootDataSize] = {};
        const bool read = api.ReadBootDataBlock(block);
        check.verdict = read && BootDataNames(block, check.vendorId, check.productId)
                            ? FirmwareFileVerdict::Fits
                            : FirmwareFileVerdict::OtherKeypad;
    } else if (api.IsDevicePresent(fileIdentity)) {
        check.verdict = FirmwareFileVerdict::Fits;
    } else {
        check.verdict = FirmwareFileVerdict::OtherKeypad;
    }
    return check;
}

FirmwareFileCheck CheckFirmwareFileFits(CLumoApi& api, const std::string& path) {
    // The cap is the largest file that can fit: a header plus the whole application flash.
    const FileRead read = ReadRegularFile(path, kFirmwareHeaderSize + kApromFlashSize);
    if (read.status == FileRead::Status::TooLarge) {
        FirmwareFileCheck check;
        check.verdict = FirmwareFileVerdict::TooLarge;
        // The reported size is clamped to 32 bits, and the image size then shows how far it
        // exceeds the header.
        check.fileSize = static_cast<uint32_t>(std::min<uint64_t>(read.size, UINT32_MAX));
        check.imageSize = check.fileSize - kFirmwareHeaderSize;
        return check;
    }
    if (!read.Ok()) {
        FirmwareFileCheck check;
        // The default verdict, Unreadable, stands; only the reason is filled in.
        check.error = read.Reason();
        return check;
    }
    return CheckFirmwareBytesFit(api, read.bytes);
}

}  // namespace varnel::program
