/*
 * Converts between the editor's macro list and the byte image of the keypad's macro area.
 * BuildDeviceImage writes the 128-byte head (4-byte magic, 4-byte count, 30 four-byte offsets),
 * then each macro's header and its cells in their stored sizes, putting each macro's end into the
 * next offset entry. DeviceImageSize and DeviceImageFits compute the same length without building
 * it. Reading takes two steps: ParseDeviceImageHead decodes the head so the caller knows from
 * DataSize how much to read, then ParseDeviceImage walks the offsets over the buffer read.
 */
#include "device_image.h"

#include <algorithm>
#include <cstring>

#include "little_endian.h"
#include "macro_encoding.h"

namespace varnel {

namespace {

constexpr uint32_t kHeaderSize = sizeof(MacroHeader);
constexpr uint16_t kNoCells = 0xFFFF;

uint32_t MacroSize(const DeviceMacro& macro) {
    uint32_t size = kHeaderSize;
    for (const MacroCell& cell : macro.cells) size += StoredCellSize(cell.code);
    return size;
}

size_t StoredCount(const std::vector<DeviceMacro>& macros) {
    return std::min<size_t>(macros.size(), kMaxDeviceMacros);
}

}  // namespace

uint32_t DeviceImageSize(const std::vector<DeviceMacro>& macros) {
    if (macros.empty()) return 0;
    // The head counts 124 bytes here because the 4 magic bytes are left out; one macro with two
    // 6-byte cells gives 124 + sizeof(MacroHeader) + 12.
    uint32_t size = kImageHeaderSize - 4;
    for (size_t i = 0; i < StoredCount(macros); ++i) size += MacroSize(macros[i]);
    return size;
}

bool DeviceImageFits(const std::vector<DeviceMacro>& macros) {
    return DeviceImageSize(macros) + 4 <= kMacroAreaSize;
}

std::vector<uint8_t> BuildDeviceImage(const std::vector<DeviceMacro>& macros) {
    if (macros.empty()) return {};
    // The buffer starts zeroed, so offset entries no macro fills stay 0.
    std::vector<uint8_t> image(4 + DeviceImageSize(macros), 0);
    std::memcpy(image.data(), kImageMagic, 4);
    const size_t count = StoredCount(macros);
    WriteLe32(image.data() + 4, static_cast<uint32_t>(count));
    uint32_t at = kImageHeaderSize;
    // Offsets count from the start of the image, magic included; the first macro always starts
    // right after the 128-byte head.
    WriteLe32(image.data() + 8, at);
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(image.data() + at, &macros[i].header, kHeaderSize);
        at += kHeaderSize;
        for (const MacroCell& cell : macros[i].cells) {
            // A short cell keeps its code, its delay and the first two data bytes.
            const uint32_t stored = StoredCellSize(cell.code);
            std::memcpy(image.data() + at, &cell, stored);
            at += stored;
        }
        // Entry i + 1 receives where macro i ends, which is where the next one starts or, after
        // the last, where the data ends; with 30 macros there is no entry 30, so the last end is
        // not recorded.
        if (i + 1 < kMaxDeviceMacros) WriteLe32(image.data() + 8 + 4 * (i + 1), at);
    }
    return image;
}

uint32_t DeviceImageHead::DataSize() const {
    // The count is clamped to 29 so the index stays inside the 30-entry table.
    return offsets[std::min<uint32_t>(count, kMaxDeviceMacros - 1)];
}

DeviceImageHead ParseDeviceImageHead(std::span<const uint8_t> head) {
    DeviceImageHead out;
    // A head shorter than 128 bytes parses as no magic, count 0 and all offsets 0.
    if (head.size() < kImageHeaderSize) return out;
    out.magic = std::memcmp(head.data(), kImageMagic, 4) == 0;
    out.count = ReadLe32(head.data() + 4);
    for (uint32_t i = 0; i < kMaxDeviceMacros; ++i)
        out.offsets[i] = ReadLe32(head.data() + 8 + 4 * i);
    return out;
}

bool ParseDeviceImage(std::span<const uint8_t> image, const DeviceImageHead& head,
                      std::vector<DeviceMacro>& macros) {
    // Magic and count are checked in the buffer itself, while the loop uses the head's count
    // clamped to 30.
    if (image.size() < kImageHeaderSize || std::memcmp(image.data(), kImageMagic, 4) != 0 ||
        ReadLe32(image.data() + 4) > kMaxDeviceMacros) {
        return false;
    }
    const uint32_t count = std::min(head.count, kMaxDeviceMacros);
    macros.resize(count);
    // Reads stop at whichever ends first, the buffer or the macro area.
    const auto end = static_cast<uint32_t>(std::min<size_t>(image.size(), kMacroAreaSize));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = head.offsets[i];
        if (at >= kMacroAreaSize || at + kHeaderSize > end) break;
        DeviceMacro macro;
        std::memcpy(&macro.header, image.data() + at, kHeaderSize);
        at += kHeaderSize;
        bool complete = true;
        // A cell count of 0xFFFF is read as no cells.
        const uint16_t cells = macro.header.cellCount == kNoCells ? 0 : macro.header.cellCount;
        for (uint16_t c = 0; c < cells; ++c) {
            MacroCell cell;
            // The two code bytes must be read before the cell's stored size is known.
            if (at + 2 > end) {
                complete = false;
                break;
            }
            std::memcpy(&cell.code, image.data() + at, 2);
            const uint32_t stored = StoredCellSize(cell.code);
            if (at + stored > end) {
                complete = false;
                break;
            }
            // A 12-byte cell is copied whole; any other stored size copies 6 bytes, leaving the
            // rest of the cell as default-constructed.
            std::memcpy(&cell, image.data() + at, stored == 12 ? 12 : 6);  // short: no data
            macro.cells.push_back(cell);
            at += stored;
        }
        // A macro cut off mid-cells is still kept with the cells read before the parse stops.
        macros[i] = std::move(macro);
        if (!complete) break;
    }
    return true;
}

}  // namespace varnel
