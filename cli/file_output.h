// Files varnelctl writes (update files, backups): replaced atomically by the suite's one writer,
// so that an interrupted command leaves no half file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnelctl {

// A DeviceError that names the file when it cannot be written.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace varnelctl
