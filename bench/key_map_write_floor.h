// The floor of the key map's full write, the write every change the window makes to the map ends
// in: what the keypad's full-speed bus and the protocol's fixed pauses cost however fast the
// program is, counted as protocol_floor.h counts a transfer (two 1 ms frames per request, its
// reply's and its own, plus the pauses). The write is the one-byte query 0x10, which the library
// follows with a 40 ms pause; the erase of the map's area, after which the program lets the flash
// settle 40 ms; the map's body (bytes 12 to 496) in 56-byte chunks; its 12-byte header; command
// 0x07, which the library follows with a 500 ms pause.
#pragma once

#include <cstdint>

#include "keymap_image.h"
#include "keypad_protocol.h"

namespace varnel::bench {

struct KeyMapWriteFloor {
    static constexpr double kFrameMs = 1.0;
    static constexpr uint32_t kAskReadyPauseMs = 40;
    static constexpr uint32_t kEraseSettleMs = 40;
    static constexpr uint32_t kCommandPauseMs = 500;

    static constexpr uint32_t Chunks(uint32_t bytes) {
        return (bytes + kChunkSize - 1) / kChunkSize;
    }

    static constexpr uint32_t Requests() {
        constexpr uint32_t kHeader = program::kKeyMapHeaderSize;
        return 1 /* query 0x10 */ + 1 /* erase */ + Chunks(kKeyMapSize - kHeader) +
               Chunks(kHeader) + 1 /* command 0x07 */;
    }
    static constexpr uint32_t PauseMs() {
        return kAskReadyPauseMs + kEraseSettleMs + kCommandPauseMs;
    }
    static constexpr double Ms() { return Requests() * 2 * kFrameMs + PauseMs(); }
};

static_assert(KeyMapWriteFloor::Requests() == 13);

}  // namespace varnel::bench
