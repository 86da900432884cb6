#include "firmware_file_pack.h"

#include <algorithm>
#include <cstring>

#include "firmware_file_check.h"

namespace varnel::program {

namespace {

// The library scrambles the image in blocks of this size, each keyed by its position.
constexpr uint32_t kScrambleBlock = 512;

void PutU16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

std::vector<uint8_t> PackUpdateFile(CLumoApi& api, std::span<const uint8_t> image,
                                    uint16_t vendorId, uint16_t productId) {
    std::vector<uint8_t> file(kFirmwareHeaderSize + image.size(), 0);
    std::memcpy(file.data(), kFirmwareProductTag, sizeof kFirmwareProductTag - 1);
    PutU16(file.data() + kFirmwareProductIdOffset, productId);
    PutU16(file.data() + kFirmwareVendorIdOffset, vendorId);
    uint8_t* scrambled = file.data() + kFirmwareHeaderSize;
    std::copy(image.begin(), image.end(), scrambled);
    for (uint32_t offset = 0; offset < image.size(); offset += kScrambleBlock) {
        const auto length =
            static_cast<uint32_t>(std::min<size_t>(kScrambleBlock, image.size() - offset));
        api.DecodeBlock(offset, scrambled + offset, length);
    }
    return file;
}

}  // namespace varnel::program
