/*
 * Turns a failed atomic replace into a DeviceError, exit 1, with the system's text for the error.
 */
#include "file_output.h"

#include "cli_error.h"
#include "file_io.h"

namespace varnelctl {

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    // A nonzero return is the system error number, passed to SystemError for its text.
    if (const int error = varnel::ReplaceFileAtomically(path, bytes)) {
        throw DeviceError("Cannot write " + path + ": " + varnel::SystemError(error));
    }
}

}  // namespace varnelctl
