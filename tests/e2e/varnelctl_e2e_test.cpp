// varnelctl and the library against a running keypad simulator.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "keypad_protocol.h"
#include "process_runner.h"
#include "varnel/LumoApi.h"

namespace varnel::e2e {
namespace {

// Each test gets its own simulator from the default-constructed member, and Ctl runs varnelctl
// against it.
class VarnelctlTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Sim.Ready()) << "simulator did not start"; }

    CommandResult Ctl(const std::vector<std::string>& args) { return RunVarnelctl(m_Sim, args); }

    // The keypad still answers: nothing left it in a state the test did not ask for.
    void ExpectKeypadUntouched() {
        const CommandResult list = Ctl({"list"});
        EXPECT_EQ(list.exitCode, 0) << list.err;
        // The only line listed is the application identity, so the keypad has not left the
        // application mode.
        EXPECT_EQ(list.out, "1C6C:C008  application\n");
    }

    SimulatorProcess m_Sim;
};

TEST_F(VarnelctlTest, InfoShowsModeVersionAndStep) {
    const CommandResult text = Ctl({"info"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "Mode:     application (1C6C:C008)\nFirmware: 1.03\nStep:     1\n");
    const CommandResult json = Ctl({"--json", "info"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The firmware bytes 1, 0, 3 appear as "1.03" and as a raw array. Step 1 is raw value 0.
    EXPECT_EQ(json.out, R"({"mode":"application","identity":"1C6C:C008","firmware":"1.03",)"
                        R"("firmware_bytes":[1,0,3],"step":1})"
                        "\n");
}

TEST_F(VarnelctlTest, StepFiveSendsStepValueFourAndReadsBack) {
    const CommandResult select = Ctl({"step", "5"});
    ASSERT_EQ(select.exitCode, 0) << select.err;
    EXPECT_EQ(select.out, "Step 5 selected.\n");

    ASSERT_TRUE(SelectLumoTransport(m_Sim.HidSpec().c_str()));
    CLumoApi* api = nullptr;
    long error = 0;
    ASSERT_TRUE(CreateLumoApi(&api, &error));
    api->SetDeviceId(kApplicationVid, kApplicationPid);
    // The library reads the raw value, which is one less than the step number varnelctl accepts.
    EXPECT_EQ(api->QueryDevice2(kCodeStep, kAskStep), 4) << "steps travel as 0 to 7";
    DestroyLumoApi(api);

    const CommandResult ask = Ctl({"--json", "step"});
    EXPECT_EQ(ask.out, "{\"step\":5}\n");
}

TEST_F(VarnelctlTest, RawExchangesWriteAndReadTheDataArea) {
    struct Step {
        std::vector<std::string> args;
        std::string out;
    };
    // Hex bytes may be given one per argument or run together. In order: erase area 3 with the
    // same layout as BuildEraseRequest, write four bytes at 0x10000, read six bytes back, and send
    // a bare command. The read returns the four written bytes and then FF FF, because the rest of
    // the area is still erased.
    const Step steps[] = {
        {{"raw", "command", "F1", "03", "00", "00", "00", "08", "00", "00", "00", "00", "01", "00"},
         "ok\n"},
        {{"raw", "command", "F2040300", "00000100", "4B52414D"}, "ok\n"},
        {{"raw", "query", "F3", "06", "03", "00", "00", "00", "01", "00"}, "4B 52 41 4D FF FF\n"},
        {{"--json", "raw", "send", "07"}, "{\"ok\":true}\n"},
    };
    for (const Step& step : steps) {
        const CommandResult r = Ctl(step.args);
        EXPECT_EQ(r.exitCode, 0) << step.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, step.out) << step.args[1];
    }
}

TEST_F(VarnelctlTest, RefusedCommandIsADeviceError) {
    // Erasing outside the data area: the keypad answers with status 0.
    const CommandResult r = Ctl({"raw", "command", "F1", "03", "00", "00", "00", "00", "00", "10"});
    // A refusal by the keypad is a device error and gives exit code 1, not the usage code 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("refused"), std::string::npos) << r.err;
}

TEST_F(VarnelctlTest, BadInputIsAUsageErrorAndSendsNothing) {
    // Any report that reached the keypad now would unplug it.
    ASSERT_EQ(m_Sim.Control({"fault", "unplug-after:1"}).exitCode, 0);
    const std::vector<std::vector<std::string>> cases = {
        {"--hid", "usb:0", "info"},
        {"raw", "query", "F3", "XY"},
        {"raw", "query", "123"},
        {"raw", "poke", "F3"},
        {"raw", "command"},
        {"step", "0"},
        {"step", "9"},
        {"step", "five"},
        {"step", "1", "2"},
        {"info", "extra"},
        {"frobnicate"},
        {"--bogus", "info"},
        {},
    };
    for (const auto& args : cases) {
        const CommandResult r = Ctl(args);
        // Each malformed command line must exit with 2 and explain itself on stderr before any
        // report is sent.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
    // 130 hex digits make 65 bytes, one more than a 64-byte request.
    const CommandResult tooLong = Ctl({"raw", "command", std::string(130, 'A')});
    EXPECT_EQ(tooLong.exitCode, 2);
    // The fault is cleared before the check, so the list run itself cannot trigger it. The keypad
    // still being present proves nothing was sent.
    ASSERT_EQ(m_Sim.Control({"fault", "clear"}).exitCode, 0);
    ExpectKeypadUntouched();
}

TEST_F(VarnelctlTest, UnpluggedDuringAnExchangeFailsAndIsFoundAgainAfterPlug) {
    ASSERT_EQ(m_Sim.Control({"fault", "unplug-after:1"}).exitCode, 0);
    const CommandResult during = Ctl({"info"});
    // The exchange is interrupted and gives exit code 1. The next run finds no keypad at all and
    // gives 3.
    EXPECT_EQ(during.exitCode, 1) << during.out;
    const CommandResult gone = Ctl({"info"});
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_NE(gone.err.find("No keypad found."), std::string::npos);
    ASSERT_EQ(m_Sim.Control({"plug"}).exitCode, 0);
    const CommandResult again = Ctl({"info"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

TEST_F(VarnelctlTest, BootLoaderIsListedAndReachedByTheBootProcedures) {
    // F4 01 restarts the application into its boot loader.
    ASSERT_EQ(Ctl({"raw", "command", "F4", "01"}).exitCode, 0);
    CommandResult list;
    // Restarting into the boot loader takes time, so the list is polled every 10 ms for up to ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        list = Ctl({"list"});
        if (list.out == "060B:2320  boot loader\n") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(list.out, "060B:2320  boot loader\n");
    const CommandResult info = Ctl({"--json", "info"});
    EXPECT_EQ(info.out, "{\"mode\":\"boot loader\",\"identity\":\"060B:2320\"}\n");
    // Asking the boot loader for the step is a device error, exit code 1.
    EXPECT_EQ(Ctl({"step"}).exitCode, 1) << "the boot loader has no steps";
    const CommandResult back = Ctl({"raw", "boot-command", "F4", "01"});
    // boot-command sends the request to the boot loader identity, and "result 1" is its reply.
    EXPECT_EQ(back.out, "result 1\n");
}

TEST(VarnelctlWithoutKeypad, ReportsNoKeypadThroughEitherTransport) {
    const CommandResult hidraw = RunProgram(VARNELCTL_PATH, {"--hid", "hidapi", "list"});
    // With no keypad, exit code 3 holds for the hidapi transport too, not only for the socket
    // transport.
    EXPECT_EQ(hidraw.exitCode, 3) << hidraw.err;

    const CommandResult r =
        RunProgram(VARNELCTL_PATH, {"--hid", "socket:/nonexistent/keypad.sock", "info"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "varnelctl: No keypad found.\n");
    const CommandResult json =
        RunProgram(VARNELCTL_PATH, {"--json", "--hid=socket:/nonexistent/keypad.sock", "list"});
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(json.out, "{\"error\":\"No keypad found.\",\"exit_code\":3}\n");
}

}  // namespace
}  // namespace varnel::e2e
