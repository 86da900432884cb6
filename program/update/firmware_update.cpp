#include "firmware_update.h"

#include "keypad_protocol.h"
#include "text_encoding.h"
#include "version_and_step.h"

namespace varnel::program {

namespace {

// The application's vendor interface, the one that answers, may arrive a moment after the others.
constexpr auto kVersionTimeout = std::chrono::seconds(5);

// Passes the library's progress messages on to the listener.
class ProgressRelay final : public CLumoMessageReceiver {
  public:
    explicit ProgressRelay(FirmwareUpdateListener& listener) : m_Listener(listener) {}
    intptr_t SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t) override {
        if (message == kLumoProgressMessage) m_Listener.Programmed(static_cast<int>(wParam));
        return 0;
    }

  private:
    FirmwareUpdateListener& m_Listener;
};

FirmwareUpdateResult Failed(FirmwareUpdateStep step, std::string message) {
    return {step, std::move(message), {}};
}

}  // namespace

FirmwareUpdate::FirmwareUpdate(CLumoApi& api, DeviceArrivals& arrivals,
                               FirmwareUpdateListener& listener)
    : m_Api(api), m_Arrivals(arrivals), m_Listener(listener) {}

FirmwareUpdateResult FirmwareUpdate::CheckFile(const std::string& path) {
    m_Listener.StepStarted(FirmwareUpdateStep::CheckFile);
    m_strPath = path;
    m_Api.SetDeviceId(kApplicationVid, kApplicationPid);
    m_Check = CheckFirmwareFileFits(m_Api, path);
    if (m_Check.verdict != FirmwareFileVerdict::Fits) {
        return Failed(FirmwareUpdateStep::CheckFile, FirmwareRefusalText(m_Check, path));
    }
    return {};
}

FirmwareUpdateResult FirmwareUpdate::Run() {
    if (m_Check.verdict != FirmwareFileVerdict::Fits) {
        return Failed(FirmwareUpdateStep::CheckFile, FirmwareRefusalText(m_Check, m_strPath));
    }
    const std::u16string path = Utf8ToUtf16(m_strPath);
    const uint16_t keypad[2] = {m_Check.vendorId, m_Check.productId};

    if (!m_Check.keypadInBootLoader) {
        m_Listener.StepStarted(FirmwareUpdateStep::RefreshBootLoader);
        m_Api.LoadFirmwareFile(path.c_str());
        // The library tells nothing: a refresh that failed leaves the keypad where it was, and
        // the wait shows it.
        m_Listener.StepStarted(FirmwareUpdateStep::WaitForBootLoader);
        if (!WaitForKeypad(kBootLoaderIdentity)) {
            return Failed(FirmwareUpdateStep::WaitForBootLoader,
                          "The keypad did not restart into its boot loader; unplug it, plug it in "
                          "again and run firmware flash once more.");
        }
    }

    m_Listener.StepStarted(FirmwareUpdateStep::ConfirmIdentity);
    // A keypad already in its boot loader gets the file here: the library reads the data block
    // and takes the keypad's identity from it, with no boot loader to refresh.
    if (m_Check.keypadInBootLoader) m_Api.LoadFirmwareFile(path.c_str());
    uint8_t block[kBootDataSize] = {};
    if (!m_Api.ReadBootDataBlock(block) ||
        !BootDataNames(block, m_Check.vendorId, m_Check.productId)) {
        return Failed(FirmwareUpdateStep::ConfirmIdentity,
                      "The keypad's boot loader does not confirm keypad " +
                          KeypadIdentityText(m_Check.vendorId, m_Check.productId) +
                          "; nothing was programmed.");
    }

    m_Listener.StepStarted(FirmwareUpdateStep::Program);
    if (!ProgramApplicationFlash()) {
        return Failed(FirmwareUpdateStep::Program,
                      "Programming failed; the keypad waits in its boot loader. Run firmware "
                      "flash again to complete the update.");
    }

    m_Listener.StepStarted(FirmwareUpdateStep::Restart);
    // The keypad may restart before its answer gets out, so the answer is not waited on: the
    // keypad's arrival shows whether it restarted.
    const uint8_t restart[kRequestSize] = {kCodeRestart, kRestartSwitchMode};
    m_Api.BootCommand(restart);

    m_Listener.StepStarted(FirmwareUpdateStep::WaitForApplication);
    if (!WaitForKeypad(keypad)) {
        return Failed(FirmwareUpdateStep::WaitForApplication,
                      "The keypad was programmed but did not come back; unplug it and plug it in "
                      "again.");
    }

    m_Listener.StepStarted(FirmwareUpdateStep::ReadVersion);
    std::optional<FirmwareVersion> version;
    const auto versionRead = [&] {
        version = ReadFirmwareVersion(m_Api);
        return version.has_value();
    };
    if (!m_Arrivals.WaitUntil(versionRead, kVersionTimeout)) {
        return Failed(FirmwareUpdateStep::ReadVersion,
                      "The keypad was programmed and came back but does not tell its version; "
                      "unplug it and plug it in again.");
    }
    const std::string text = FirmwareVersionText(*version);
    return {std::nullopt, "Firmware updated; the keypad runs version " + text + ".", text};
}

bool FirmwareUpdate::WaitForKeypad(const uint16_t* identity) {
    return m_Arrivals.WaitUntil([&] { return m_Api.IsDevicePresent(identity); },
                                kKeypadRestartTimeout);
}

bool FirmwareUpdate::ProgramApplicationFlash() {
    ProgressRelay relay(m_Listener);
    m_Api.SetProgressWindow(&relay);
    const bool programmed = m_Api.WriteAprom();
    m_Api.SetProgressWindow(nullptr);
    return programmed;
}

}  // namespace varnel::program
