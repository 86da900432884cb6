// Packing an application image into an update file, as the keypad's maker does: the header that
// names the keypad, then the image in its scrambled form.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "varnel/LumoApi.h"

namespace varnel::program {

// The update file for `image` (at most kApromFlashSize bytes), meant for the keypad
// vendorId:productId. The library's descrambler scrambles: the operation is its own inverse.
std::vector<uint8_t> PackUpdateFile(CLumoApi& api, std::span<const uint8_t> image,
                                    uint16_t vendorId, uint16_t productId);

}  // namespace varnel::program
