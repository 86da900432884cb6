// Files varnelctl reads on the user's word (raw firmware images, backups): regular files only,
// up to the size their format allows, so that a folder, a device or a huge file is refused with
// its reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnelctl {

// The whole file; a DeviceError that names the file and the reason when it cannot be read.
std::vector<uint8_t> ReadInputFile(const std::string& path, uint64_t sizeLimit);

}  // namespace varnelctl
