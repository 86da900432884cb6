// Errors that end a varnelctl command, each with its exit code.
#pragma once

#include <stdexcept>
#include <string>

namespace varnelctl {

// The process exit codes of varnelctl; the CliError subclass carries one of them.
enum ExitCode : int {
    kExitSuccess = 0,
    kExitDeviceError = 1,
    kExitUsage = 2,
    kExitNoKeypad = 3,
};

// The message is what what() returns; Code() is what the process exits with.
class CliError : public std::runtime_error {
  public:
    CliError(ExitCode code, const std::string& message)
        : std::runtime_error(message), m_Code(code) {}
    ExitCode Code() const { return m_Code; }

  private:
    ExitCode m_Code;
};

inline CliError UsageError(const std::string& message) {
    return {kExitUsage, message};
}
inline CliError DeviceError(const std::string& message) {
    return {kExitDeviceError, message};
}
inline CliError NoKeypadError() {
    return {kExitNoKeypad, "No keypad found."};
}
// A keypad in the wrong mode exits with the device-error code 1, not kExitNoKeypad.
inline CliError BootLoaderError() {
    return DeviceError("The keypad is in its boot loader; this needs its application firmware.");
}

}  // namespace varnelctl
