// The keypad's firmware update, step by step in the order the library is called: the file is
// checked against the attached keypad; the library brings the keypad's boot loader up to date
// and restarts the keypad into it; the boot loader arrives; its data block confirms the keypad's
// identity; the application flash is programmed; the keypad restarts into the new firmware; its
// application arrives and tells its version. A listener hears each step start and the
// programming progress; a failure names its step and says what the owner should do.
//
// Asking the owner whether to go ahead is the caller's part, between CheckFile and Run. Waits for
// the keypad go through DeviceArrivals, so the window wakes them with its device notifications.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "device_arrivals.h"
#include "firmware_file_check.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

enum class FirmwareUpdateStep {
    CheckFile,           // the file fits the attached keypad; nothing is written
    RefreshBootLoader,   // the application runs: boot loader brought up to date, restart into it
    WaitForBootLoader,   // the keypad comes back as its boot loader
    ConfirmIdentity,     // the boot loader's data block names the file's keypad
    Program,             // the application flash is erased, written and verified
    Restart,             // the restart request into the new firmware
    WaitForApplication,  // the keypad comes back running its application
    ReadVersion,         // the new firmware tells its version
};

class FirmwareUpdateListener {
  public:
    virtual ~FirmwareUpdateListener() = default;
    virtual void StepStarted(FirmwareUpdateStep) {}
    // Programming has written `percent` (up to 100) of the image.
    virtual void Programmed(int /*percent*/) {}
};

struct FirmwareUpdateResult {
    std::optional<FirmwareUpdateStep> failedStep;  // none when the steps run succeeded
    // On failure what went wrong and what the owner should do; after an update, what it did.
    std::string message;
    std::string version;  // after an update, the version the keypad runs ("1.25")

    bool Succeeded() const { return !failedStep; }
};

// How long the keypad may take to come back in its other mode after a restart request.
inline constexpr std::chrono::milliseconds kKeypadRestartTimeout = std::chrono::seconds(15);

class FirmwareUpdate {
  public:
    FirmwareUpdate(CLumoApi& api, DeviceArrivals& arrivals, FirmwareUpdateListener& listener);

    // The first step: whether the update file at `path` may be programmed into the attached
    // keypad. Only a keypad in its boot loader is asked anything (its data block is read).
    FirmwareUpdateResult CheckFile(const std::string& path);
    // What the check found out about the file and the keypad.
    const FirmwareFileCheck& FileCheck() const { return m_Check; }

    // The remaining steps, for the file CheckFile accepted. A keypad the check found in its boot
    // loader (an update cut short, say) goes straight to the identity confirmation, so running
    // the update again completes it.
    FirmwareUpdateResult Run();

  private:
    bool WaitForKeypad(const uint16_t* identity);
    bool ProgramApplicationFlash();

    CLumoApi& m_Api;
    DeviceArrivals& m_Arrivals;
    FirmwareUpdateListener& m_Listener;
    std::string m_strPath;
    FirmwareFileCheck m_Check;
};

}  // namespace varnel::program
