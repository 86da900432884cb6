/*
 * Fills the 64-byte memory requests the keypad takes. Write and read share one header builder that
 * zeroes the buffer and places code, length, area and little-endian address; erase puts area, size
 * and start at offsets of its own. The caller's buffer must hold at least kRequestSize bytes.
 */
#include "keypad_requests.h"

#include <cstring>

namespace varnel {

namespace {

constexpr size_t kLengthAt = 1;
constexpr size_t kAreaAt = 2;
constexpr size_t kAddressAt = 4;
constexpr size_t kDataAt = 8;
constexpr size_t kEraseAreaAt = 1;
constexpr size_t kEraseSizeAt = 4;
constexpr size_t kEraseStartAt = 8;

void BuildTransferRequest(uint8_t* request, uint8_t code, uint8_t area, uint32_t address,
                          uint32_t length) {
    // Zeroing first leaves byte 3 and the tail of a short chunk at 0.
    std::memset(request, 0, kRequestSize);
    request[0] = code;
    request[kLengthAt] = static_cast<uint8_t>(length);
    request[kAreaAt] = area;
    WriteLe32(request + kAddressAt, address);
}

}  // namespace

void BuildWriteRequest(uint8_t* request, uint8_t area, uint32_t address, const uint8_t* data,
                       uint32_t length) {
    // A longer length is cut to 56, so a 100-byte write carries only its first 56 bytes; chunks
    // from ForEachChunk already fit.
    length = std::min(length, kChunkSize);
    BuildTransferRequest(request, kCodeWrite, area, address, length);
    std::memcpy(request + kDataAt, data, length);
}

void BuildReadRequest(uint8_t* request, uint8_t area, uint32_t address, uint32_t length) {
    BuildTransferRequest(request, kCodeRead, area, address, std::min(length, kChunkSize));
}

void BuildEraseRequest(uint8_t* request, uint8_t area, uint32_t start, uint32_t size) {
    std::memset(request, 0, kRequestSize);
    request[0] = kCodeErase;
    request[kEraseAreaAt] = area;
    WriteLe32(request + kEraseSizeAt, size);
    WriteLe32(request + kEraseStartAt, start);
}

}  // namespace varnel
