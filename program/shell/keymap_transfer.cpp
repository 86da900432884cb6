#include "keymap_transfer.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "keypad_protocol.h"
#include "keypad_requests.h"

namespace varnel::program {

namespace {

constexpr unsigned kEraseSettleMs = 40;

bool Erase(CLumoApi& api) {
    uint8_t request[kRequestSize];
    BuildEraseRequest(request, kAreaData, kKeyMapAddress, kKeyMapSize);
    return api.Command(request);
}

// How often one chunk is asked for or sent before the transfer gives up. Reads change nothing,
// and writing a chunk again writes the same bits, so a lost reply is simply tried again; a keypad
// that is gone fails each attempt at once.
constexpr int kChunkAttempts = 3;

template <typename Exchange>
bool WithAttempts(Exchange exchange) {
    for (int attempt = 0; attempt < kChunkAttempts; ++attempt) {
        if (exchange()) return true;
    }
    return false;
}

// Writes image bytes [from, to) in 56-byte chunks; stops at the first chunk that fails.
bool WriteRange(CLumoApi& api, const KeyMapImage& image, uint32_t from, uint32_t to) {
    return ForEachChunk(to - from, [&](Chunk chunk) {
        const uint32_t offset = from + chunk.offset;
        uint8_t request[kRequestSize];
        BuildWriteRequest(request, kAreaData, kKeyMapAddress + offset, image.data() + offset,
                          chunk.length);
        return WithAttempts([&] { return api.Command(request); });
    });
}

// Erase, body, header; the configuration notice only once all of it arrived.
bool EraseAndWrite(CLumoApi& api, TransferRecovery& recovery, const KeyMapImage& image,
                   unsigned settleMs) {
    if (!recovery.BeginKeyMap(image)) return false;
    if (!WithAttempts([&] { return Erase(api); })) return false;
    if (settleMs) std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    // The header goes last: a body that did not arrive leaves the map without its signature.
    if (!WriteRange(api, image, kKeyMapHeaderSize, kKeyMapSize) ||
        !WriteRange(api, image, 0, kKeyMapHeaderSize)) {
        return false;
    }
    api.SendDeviceCommand(kCodeConfigurationChanged);
    recovery.Finish(RecoveredArea::KeyMap);
    return true;
}

}  // namespace

KeyMapRead ReadKeyMap(CLumoApi& api, DeviceLock& lock) {
    KeyMapRead read;
    if (api.IsDevicePresent(kBootLoaderIdentity)) {
        read.bootLoader = true;
        return read;
    }
    if (!api.IsDevicePresent(kApplicationIdentity)) return read;
    read.present = true;
    {
        std::lock_guard hold(lock);
        read.complete = ForEachChunk(kKeyMapSize, [&](Chunk chunk) {
            uint8_t request[kRequestSize];
            BuildReadRequest(request, kAreaData, kKeyMapAddress + chunk.offset, chunk.length);
            return WithAttempts(
                [&] { return api.Query(request, read.image.data() + chunk.offset); });
        });
    }
    read.valid = read.complete && IsValidKeyMap(read.image);
    return read;
}

bool WriteKeyMapDirect(CLumoApi& api, TransferRecovery& recovery, KeyMapImage& edited,
                       KeyMapImage& device) {
    PutSignature(edited);
    device = edited;
    return EraseAndWrite(api, recovery, edited, 0);
}

bool WriteKeyMapFull(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                     KeyMapImage& edited, KeyMapImage& device) {
    std::lock_guard hold(lock);
    api.QueryDevice(kCodeAskReady);
    PutSignature(edited);
    device = edited;
    return EraseAndWrite(api, recovery, edited, kEraseSettleMs);
}

}  // namespace varnel::program
