/*
 * Turns a failed regular-file read into a DeviceError, exit 1, that names the path and the reason.
 */
#include "file_input.h"

#include "cli_error.h"
#include "file_io.h"

namespace varnelctl {

std::vector<uint8_t> ReadInputFile(const std::string& path, uint64_t sizeLimit) {
    varnel::FileRead read = varnel::ReadRegularFile(path, sizeLimit);
    if (!read.Ok()) throw DeviceError("Cannot read " + path + ": " + read.Reason());
    // The bytes are moved out of the FileRead instead of copied.
    return std::move(read.bytes);
}

}  // namespace varnelctl
