// The keypad's protocol, each fact in one place: who the keypad is on the bus, the request codes,
// the flash areas with the addresses and sizes the suite uses, and the layout of the firmware
// update file. The library, the program core, varnelctl and the benchmarks take them from here;
// the simulator spells them on its own, so that it checks the suite from outside.
#pragma once

#include <cstddef>
#include <cstdint>

#include "little_endian.h"

namespace varnel {

// Identities. The keypad enumerates as the application while its firmware runs and as the boot
// loader while it waits for a firmware update.
inline constexpr uint16_t kApplicationVid = 0x1C6C;
inline constexpr uint16_t kApplicationPid = 0xC008;
inline constexpr uint16_t kBootLoaderVid = 0x060B;
inline constexpr uint16_t kBootLoaderPid = 0x2320;
// The keypad starting from its boot-loader flash (LDROM boot): recognised when it arrives, never
// talked to.
inline constexpr uint16_t kLdromBootVid = 0x060B;
inline constexpr uint16_t kLdromBootPid = 0xE000;
// Vendor then product, as CLumoApi::IsDevicePresent takes an identity.
inline constexpr uint16_t kApplicationIdentity[2] = {kApplicationVid, kApplicationPid};
inline constexpr uint16_t kBootLoaderIdentity[2] = {kBootLoaderVid, kBootLoaderPid};

// Requests: 64 bytes, the code in byte 0. A reply echoes the code in byte 0 and carries a status
// or a value in byte 1.
inline constexpr size_t kRequestSize = 64;
// One write or read request carries at most this many data bytes (8 header + 56 data = 64).
inline constexpr uint32_t kChunkSize = 56;

// Codes the application takes.
inline constexpr uint8_t kCodeConfigurationChanged = 0x07;  // its stored configuration changed
inline constexpr uint8_t kCodeStep = 0x09;                  // byte 1: the step, or kAskStep
inline constexpr uint8_t kAskStep = 0xFF;                   // reply byte 1: the active step
inline constexpr uint8_t kCodeAskReady = 0x10;  // before a key map write or a macro area erase
inline constexpr uint8_t kCodeVersion = 0xF0;   // reply bytes 1 to 3: the firmware version
// The device state: subcode in byte 1, reply length in byte 2, answered in form I or as an echo.
inline constexpr uint8_t kCodeDeviceState = 0xF5;
inline constexpr uint8_t kDeviceStateSubcode = 0x07;
inline constexpr uint8_t kDeviceStateLength = 4;
// Announces a settings block write: subcode in byte 1, length in byte 2, block index from byte 3.
inline constexpr uint8_t kCodeSettingsAnnounce = 0xF6;
inline constexpr uint8_t kSettingsAnnounceSubcode = 0x1C;
inline constexpr uint8_t kSettingsAnnounceLength = 4;
// A reply form ('I') that carries its data from byte 2 whatever the request's code.
inline constexpr uint8_t kReplyFormI = 0x49;

// Codes both the application and the boot loader take: memory (area in the request) and restart.
inline constexpr uint8_t kCodeErase = 0xF1;  // area, 32-bit size at 4, 32-bit start at 8
inline constexpr uint8_t kCodeWrite = 0xF2;  // length, area, 32-bit address at 4, data from 8
inline constexpr uint8_t kCodeRead = 0xF3;   // length, area, 32-bit address at 4
inline constexpr uint8_t kCodeRestart = 0xF4;
// The application restarts into its boot loader, the boot loader into the application.
inline constexpr uint8_t kRestartSwitchMode = 0x01;

// Steps: 1 to 8 to the user, 0 to 7 on the wire. A factory reset and a profile reset select
// STEP4.
inline constexpr int kStepCount = 8;
inline constexpr uint8_t kResetStep = 3;

// Flash areas, as requests name them.
inline constexpr uint8_t kAreaLdrom = 1;  // boot-loader flash
inline constexpr uint8_t kAreaAprom = 2;  // application flash
inline constexpr uint8_t kAreaData = 3;   // data area: macros, key map, settings blocks

// Flash is erased in pages.
inline constexpr uint32_t kFlashPageSize = 2048;

// Boot-loader flash: read and written at kLdromAddress plus the offset, erased from 0.
inline constexpr uint32_t kLdromAddress = 0x100000;
inline constexpr uint32_t kLdromFlashSize = 4096;

// Application flash: 126976 bytes; its full erase covers the first 64 KiB.
inline constexpr uint32_t kApromFlashSize = 0x1F000;
inline constexpr uint32_t kApromEraseSize = 0x10000;

// The data area: the macro store from 0x10000, the key map and the settings blocks up to its end.
inline constexpr uint32_t kDataAreaSize = 0x20000;
inline constexpr uint32_t kMacroAreaAddress = 0x10000;
inline constexpr uint32_t kMacroAreaSize = 0xF000;  // 61440 bytes
inline constexpr uint32_t kKeyMapAddress = 0x1F000;
inline constexpr uint32_t kKeyMapSize = 497;
// Settings block n: kSettingsBlockSize bytes at (n + kSettingsBlockFirst) * kSettingsBlockSize,
// an identity word, then kSettingsDataSize bytes of the caller's data.
inline constexpr uint32_t kSettingsBlockSize = 512;
inline constexpr uint32_t kSettingsBlockFirst = 250;
inline constexpr uint32_t kSettingsDataSize = 232;

// The boot loader's data block, read from the data area while the boot loader runs. It names the
// keypad's application as product, then vendor identifier, at its head or at the end of its first
// half.
inline constexpr uint32_t kBootDataAddress = 0x1F000;
inline constexpr uint32_t kBootDataSize = 4096;
inline constexpr uint32_t kBootDataIdentityAt[] = {0, 2044};

constexpr bool BootDataNames(const uint8_t* block, uint16_t vendorId, uint16_t productId) {
    for (const uint32_t at : kBootDataIdentityAt) {
        if (ReadLe16(block + at + 2) == vendorId && ReadLe16(block + at) == productId) return true;
    }
    return false;
}

// The firmware update file: a header naming the keypad it is meant for (the product tag, then
// product and vendor identifier), then the application image scrambled in blocks; the image
// fills at most the application flash.
inline constexpr uint32_t kFirmwareHeaderSize = 512;
inline constexpr char kFirmwareProductTag[] = "LUMOBOARD_LMOUSE";  // no terminator in the file
inline constexpr uint32_t kFirmwareTagSize = sizeof kFirmwareProductTag - 1;
inline constexpr uint32_t kFirmwareProductIdAt = 16;
inline constexpr uint32_t kFirmwareVendorIdAt = 18;
inline constexpr uint32_t kFirmwareIdEnd = 20;  // a file shorter than this names no keypad
inline constexpr uint32_t kScrambleBlockSize = 512;

static_assert(8 + kChunkSize == kRequestSize);
static_assert(kFirmwareTagSize == kFirmwareProductIdAt &&
              kFirmwareVendorIdAt + 2 == kFirmwareIdEnd);
static_assert(kMacroAreaAddress + kMacroAreaSize == kKeyMapAddress);
static_assert(kKeyMapAddress + kKeyMapSize <= kSettingsBlockFirst * kSettingsBlockSize);

}  // namespace varnel
