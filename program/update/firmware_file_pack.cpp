/*
 * Builds an update file: a zeroed header with the product tag and the little-endian product and
 * vendor ids at their offsets. A copy of the image follows, scrambled in place block by block.
 */
#include "firmware_file_pack.h"

#include <algorithm>
#include <cstring>

#include "keypad_protocol.h"
#include "little_endian.h"

namespace varnel::program {

std::vector<uint8_t> PackUpdateFile(CLumoApi& api, std::span<const uint8_t> image,
                                    uint16_t vendorId, uint16_t productId) {
    std::vector<uint8_t> file(kFirmwareHeaderSize + image.size(), 0);
    std::memcpy(file.data(), kFirmwareProductTag, kFirmwareTagSize);
    WriteLe16(file.data() + kFirmwareProductIdAt, productId);
    WriteLe16(file.data() + kFirmwareVendorIdAt, vendorId);
    uint8_t* scrambled = file.data() + kFirmwareHeaderSize;
    std::copy(image.begin(), image.end(), scrambled);
    // The library scrambles the image in blocks, each keyed by its position.
    for (uint32_t offset = 0; offset < image.size(); offset += kScrambleBlockSize) {
        // The last block takes the remainder, so an image two and a half blocks long ends with a
        // half block.
        const auto length =
            static_cast<uint32_t>(std::min<size_t>(kScrambleBlockSize, image.size() - offset));
        api.DecodeBlock(offset, scrambled + offset, length);
    }
    return file;
}

}  // namespace varnel::program
