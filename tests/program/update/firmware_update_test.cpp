// The firmware update step by step against the in-process keypad: the whole update from the
// application, each failure stopping at its own step with the keypad left as the message says,
// and an update cut short that completes when run again from the boot loader.
#include "firmware_update.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>

#include "firmware_file.h"
#include "in_process_keypad.h"
#include "ldrom_images.h"
#include "lumo_api_library.h"
#include "recording_host.h"

namespace varnel::testing {
namespace {

using program::FirmwareUpdateResult;
using program::FirmwareUpdateStep;
using Step = FirmwareUpdateStep;

// Vendor and product ids packed into every update file unless a test passes another product id;
// the file for product 0xC009 is the one the file check refuses.
constexpr uint16_t kKeypadVid = 0x1C6C;
constexpr uint16_t kKeypadPid = 0xC008;
// The boot-loader image for this keypad's family, generated in its product size.
constexpr uint16_t kLdromId = 1003;
// Length of the boot-loader pattern registered under kLdromId; the first test compares exactly
// this many leading bytes of the keypad's boot-loader flash with Pattern(kLdromSize, 2).
constexpr size_t kLdromSize = 3920;

// Byte i is seed + 13 * i truncated to eight bits, so seed 2 gives 2, 15, 28, 41, … and, 13 being
// odd, the run repeats only every 256 bytes.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 13);
    return bytes;
}

// An application image that the simulated keypad reports as `version` once it runs it.
std::vector<uint8_t> ApplicationImage(size_t size, std::array<uint8_t, 3> version) {
    // The marker goes at offset 64 and the three version bytes at 72 to 74, over the pattern, so a
    // size below 75 runs past the end; the tests show {1, 2, 5} read back as "1.25" and {2, 0, 0}
    // as "2.00".
    std::vector<uint8_t> image = Pattern(size, 5);
    const std::string marker = "VARNELFW";
    std::copy(marker.begin(), marker.end(), image.begin() + 64);
    std::copy(version.begin(), version.end(), image.begin() + 72);
    return image;
}

// Hears the steps and the progress, and lets a test act on the keypad as a step starts.
struct StepRecorder final : program::FirmwareUpdateListener {
    // The step is recorded before the hook runs, so a step whose hook unplugs the keypad is still
    // the last entry, which the failure test checks with steps.back().
    void StepStarted(FirmwareUpdateStep step) override {
        steps.push_back(step);
        if (onStep) onStep(step);
    }
    // Kept in arrival order; the full update must give a non-decreasing list that ends at 100.
    void Programmed(int percent) override { percents.push_back(percent); }

    std::vector<FirmwareUpdateStep> steps;
    std::vector<int> percents;
    // Empty unless a test sets it, in which case StepStarted skips it.
    std::function<void(FirmwareUpdateStep)> onStep;
};

class FirmwareUpdateTest : public ::testing::Test {
  protected:
    // Each test sees one boot-loader image, keyed by kLdromId; the destructor empties that table
    // again and deletes every file UpdateFile wrote.
    FirmwareUpdateTest() { ReplaceLdromImagesForTesting({{kLdromId, Pattern(kLdromSize, 2)}}); }
    ~FirmwareUpdateTest() override {
        ReplaceLdromImagesForTesting({});
        for (const std::string& file : m_Files) std::filesystem::remove(file);
    }

    // Packs the image for the given product id and writes it to a temporary file whose name joins
    // the process id and this file's index, so several files in one test, or tests in parallel
    // processes, never share a name.
    std::string UpdateFile(const std::vector<uint8_t>& image, uint16_t productId = kKeypadPid) {
        const std::vector<uint8_t> file = PackFirmwareFile(image, {kKeypadVid, productId});
        m_Files.push_back(::testing::TempDir() + "firmware-update-" + std::to_string(::getpid()) +
                          "-" + std::to_string(m_Files.size()) + ".quf");
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is handed to the update.
        std::ofstream(m_Files.back(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
        return m_Files.back();
    }

    // The file check, then (when it passed) the rest, as the window and varnelctl run them.
    FirmwareUpdateResult Update(InProcessKeypad& keypad, const std::string& file) {
        // A new library and update object per call, but m_Steps is the fixture's, so tests that
        // update more than once reset it between runs.
        CLumoAPILibrary api;
        program::FirmwareUpdate update(api, keypad.Arrivals(), m_Steps);
        const FirmwareUpdateResult checked = update.CheckFile(file);
        // Run is reached only after a passed check; a refused file returns the check's own result,
        // and the failure test confirms the keypad then received no request at all.
        return checked.Succeeded() ? update.Run() : checked;
    }

    RecordingHost m_Host;
    StepRecorder m_Steps;
    std::vector<std::string> m_Files;
};

// Copies the first `size` bytes; `size` must not exceed bytes.size(), and it lets the flash be
// compared over the image's length only.
std::vector<uint8_t> Head(std::span<const uint8_t> bytes, size_t size) {
    return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size)};
}

TEST_F(FirmwareUpdateTest, FromTheApplicationEveryStepRunsAndTheKeypadEndsOnTheNewVersion) {
    InProcessKeypad keypad;
    const std::vector<uint8_t> image = ApplicationImage(6000, {1, 2, 5});
    const FirmwareUpdateResult result = Update(keypad, UpdateFile(image));

    ASSERT_TRUE(result.Succeeded()) << result.message;
    EXPECT_EQ(result.version, "1.25");
    EXPECT_EQ(result.message, "Firmware updated; the keypad runs version 1.25.");
    EXPECT_EQ(m_Steps.steps,
              (std::vector<Step>{Step::CheckFile, Step::RefreshBootLoader, Step::WaitForBootLoader,
                                 Step::ConfirmIdentity, Step::Program, Step::Restart,
                                 Step::WaitForApplication, Step::ReadVersion}));
    ASSERT_FALSE(m_Steps.percents.empty());
    EXPECT_TRUE(std::is_sorted(m_Steps.percents.begin(), m_Steps.percents.end()));
    EXPECT_EQ(m_Steps.percents.back(), 100);

    // The persistent state shows the update really landed: application mode, the version from the
    // image's bytes, and the image itself at the start of application flash.
    const sim::PersistentState state = keypad.State();
    EXPECT_EQ(state.mode, sim::KeypadMode::Application);
    EXPECT_EQ(state.firmware, (sim::FirmwareVersion{1, 2, 5}));
    EXPECT_EQ(Head(state.applicationFlash.Bytes(), image.size()), image);
    EXPECT_EQ(Head(state.bootLoaderFlash.Bytes(), kLdromSize), Pattern(kLdromSize, 2))
        << "the boot loader is brought up to date first";
}

TEST_F(FirmwareUpdateTest, EachFailureStopsAtItsStepAndLeavesTheKeypadAsItsMessageSays) {
    constexpr auto kApplication = sim::KeypadMode::Application;
    constexpr auto kBootLoader = sim::KeypadMode::BootLoader;
    constexpr auto kNamed = sim::BootDataLayout::Tail;
    struct Case {
        const char* what;
        uint16_t fileProductId;
        sim::BootDataLayout bootData;
        const char* fault;
        std::optional<Step> unplugAt;  // the keypad is unplugged as this step starts
        Step failedStep;
        const char* message;
        sim::KeypadMode modeAfter;
    };
    // Each row names its step and the keypad mode after it; ConfirmIdentity and Program failures
    // leave the keypad in its boot loader, the others (except the unplug during WaitForBootLoader)
    // leave it in its application.
    const Case cases[] = {
        {"a file for another keypad",
         0xC009,
         kNamed,
         nullptr,
         {},
         Step::CheckFile,
         "Refused",
         kApplication},
        {"a keypad that refuses the boot loader's read-back",
         kKeypadPid,
         kNamed,
         "status0:100",
         {},
         Step::WaitForBootLoader,
         "did not restart into its boot loader",
         kApplication},
        {"a keypad unplugged while it restarts into its boot loader", kKeypadPid, kNamed, nullptr,
         Step::WaitForBootLoader, Step::WaitForBootLoader, "did not restart into its boot loader",
         kBootLoader},
        {"a boot loader whose data block names no keypad",
         kKeypadPid,
         sim::BootDataLayout::None,
         nullptr,
         {},
         Step::ConfirmIdentity,
         "does not confirm keypad 1C6C:C008; nothing was programmed",
         kBootLoader},
        {"a flash cell that keeps a wrong bit",
         kKeypadPid,
         kNamed,
         "verify-mismatch:3",
         {},
         Step::Program,
         "Programming failed; the keypad waits in its boot loader",
         kBootLoader},
        {"a keypad unplugged while it restarts into the new firmware", kKeypadPid, kNamed, nullptr,
         Step::WaitForApplication, Step::WaitForApplication, "was programmed but did not come back",
         kApplication},
    };
    const std::vector<uint8_t> image = ApplicationImage(3000, {1, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh keypad per case, so no fault, mode or flash content carries from one case to the
        // next.
        InProcessKeypad::Options options;
        options.bootData = c.bootData;
        InProcessKeypad keypad(std::move(options));
        if (c.fault) keypad.ApplyFault(c.fault);
        // The recorder is shared across cases and must be emptied; the hook captures `c` and
        // `keypad` by reference, both alive for this iteration only.
        m_Steps = {};
        m_Steps.onStep = [&](Step step) {
            // Comparing an empty optional with a step is false, so cases without unplugAt never
            // unplug.
            if (step == c.unplugAt) keypad.Unplug();
        };
        const FirmwareUpdateResult result = Update(keypad, UpdateFile(image, c.fileProductId));

        EXPECT_EQ(result.failedStep, c.failedStep);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(m_Steps.steps.back(), c.failedStep) << "no step runs after the failed one";
        EXPECT_EQ(keypad.Mode(), c.modeAfter);
        // Relies on the enum's declared order: any failure before Program must leave application
        // flash with no programmed bytes.
        if (c.failedStep < Step::Program) {
            EXPECT_EQ(keypad.State().applicationFlash.ProgrammedByteCount(), 0u);
        }
        if (c.failedStep == Step::CheckFile) {
            EXPECT_EQ(keypad.RequestsReceived(), 0u) << "nothing is sent to the keypad";
        }
    }
}

TEST_F(FirmwareUpdateTest, AnUpdateCutShortCompletesWhenRunAgainFromTheBootLoader) {
    InProcessKeypad keypad;
    const std::vector<uint8_t> image = ApplicationImage(6000, {2, 0, 0});
    const std::string file = UpdateFile(image);
    // The fault makes the first run stop at Program, leaving the keypad in its boot loader as the
    // second run's starting point.
    keypad.ApplyFault("verify-mismatch:3");
    ASSERT_EQ(Update(keypad, file).failedStep, Step::Program);
    ASSERT_EQ(keypad.Mode(), sim::KeypadMode::BootLoader);

    m_Steps = {};
    const FirmwareUpdateResult again = Update(keypad, file);
    ASSERT_TRUE(again.Succeeded()) << again.message;
    EXPECT_EQ(again.version, "2.00");
    // Starting in the boot loader, the run skips RefreshBootLoader and WaitForBootLoader and goes
    // from the file check straight to ConfirmIdentity.
    EXPECT_EQ(m_Steps.steps,
              (std::vector<Step>{Step::CheckFile, Step::ConfirmIdentity, Step::Program,
                                 Step::Restart, Step::WaitForApplication, Step::ReadVersion}))
        << "a keypad in its boot loader is neither refreshed nor restarted into it";
    EXPECT_EQ(keypad.Mode(), sim::KeypadMode::Application);
    EXPECT_EQ(Head(keypad.State().applicationFlash.Bytes(), image.size()), image);
}

}  // namespace
}  // namespace varnel::testing
