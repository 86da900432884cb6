// The library's socket transport keeps its connection to the simulator between exchanges; a
// long-running process must come through the keypad leaving and the simulator restarting.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "keypad_protocol.h"
#include "keypad_requests.h"
#include "process_runner.h"
#include "varnel/LumoApi.h"

namespace varnel::e2e {
namespace {

// Each test uses the library through the socket transport, with one CLumoApi kept for the whole
// test.
class SocketTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name includes the process ID, so test processes running side by side get
        // separate sockets.
        m_strFolder = std::filesystem::temp_directory_path() /
                      ("varnel-transport-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_strFolder);
        m_strSocket = m_strFolder + "/keypad.sock";
        m_pSim = std::make_unique<SimulatorProcess>(std::vector<std::string>{}, m_strSocket);
        ASSERT_TRUE(m_pSim->Ready());
        // The transport is selected before CreateLumoApi, because the API is created over the
        // transport selected at that point.
        ASSERT_TRUE(SelectLumoTransport(m_pSim->HidSpec().c_str()));
        long error = 0;
        ASSERT_TRUE(CreateLumoApi(&m_pApi, &error));
        m_pApi->SetDeviceId(kApplicationVid, kApplicationPid);
    }

    void TearDown() override {
        DestroyLumoApi(m_pApi);
        m_pSim.reset();
        std::filesystem::remove_all(m_strFolder);
    }

    // The firmware version, or 0 when the exchange failed.
    int Version() {
        // Only the first byte of the request is set; the rest of the kRequestSize bytes are zero.
        const uint8_t request[kRequestSize] = {kCodeVersion};
        uint8_t version[3] = {};
        if (!m_pApi->ReadVersion(request, version)) return 0;
        // The three version bytes are packed major, minor, patch. For example, 1, 0, 3 gives
        // 0x010003.
        return version[0] * 65536 + version[1] * 256 + version[2];
    }

    std::string m_strFolder;
    std::string m_strSocket;
    std::unique_ptr<SimulatorProcess> m_pSim;
    CLumoApi* m_pApi = nullptr;
};

TEST_F(SocketTransportTest, ManyExchangesInARowEachGetTheirOwnReply) {
    // The step is set and read back three times, each time followed by a version query, so a reply
    // matched to the wrong request would break an assertion.
    for (uint8_t step : {7, 0, 3}) {
        m_pApi->SendDeviceCommand2(kCodeStep, step);
        ASSERT_EQ(m_pApi->QueryDevice2(kCodeStep, kAskStep), step);
        ASSERT_EQ(Version(), 0x010003);
    }
}

TEST_F(SocketTransportTest, KeypadLeavingAndComingBackIsFoundAgain) {
    ASSERT_EQ(Version(), 0x010003);
    ASSERT_EQ(m_pSim->Control({"unplug"}).exitCode, 0);
    EXPECT_FALSE(m_pApi->IsDevicePresent(kApplicationIdentity));
    // After the unplug the exchange fails and Version returns 0, not a stale value.
    EXPECT_EQ(Version(), 0);
    ASSERT_EQ(m_pSim->Control({"plug"}).exitCode, 0);
    EXPECT_TRUE(m_pApi->IsDevicePresent(kApplicationIdentity));
    EXPECT_EQ(Version(), 0x010003);
}

TEST_F(SocketTransportTest, SimulatorRestartedOnTheSameSocketIsFoundAgain) {
    ASSERT_EQ(Version(), 0x010003);
    m_pSim.reset();
    EXPECT_EQ(Version(), 0) << "nobody serves the socket";
    m_pSim = std::make_unique<SimulatorProcess>(
        std::vector<std::string>{"--firmware-version", "2.1.0"}, m_strSocket);
    ASSERT_TRUE(m_pSim->Ready());
    // The restarted simulator reports firmware 2.1.0, so the value 0x020100 proves the reply came
    // from the new process.
    EXPECT_EQ(Version(), 0x020100);
}

TEST_F(SocketTransportTest, LateReplyOfAnEarlierExchangeIsNotTakenForTheNextOne) {
    // The first reply comes after the reader has given up waiting for it.
    ASSERT_EQ(m_pSim->Control({"fault", "delay:2500:1"}).exitCode, 0);
    // The delayed reply makes this exchange fail, and that reply is still on its way when the next
    // request goes out.
    EXPECT_EQ(Version(), 0);
    uint8_t request[kRequestSize];
    BuildReadRequest(request, kAreaData, kKeyMapAddress, 4);
    uint8_t data[kRequestSize];
    // The buffer is filled with 0xEE first, so the 0xFF proves that this reply's data was copied
    // in.
    std::memset(data, 0xEE, sizeof data);
    ASSERT_TRUE(m_pApi->Query(request, data));
    EXPECT_EQ(data[0], 0xFF) << "the key map area of a fresh keypad is erased";
    // 0 is the raw step of a fresh keypad. A late version reply taken for this one would not give
    // it.
    EXPECT_EQ(m_pApi->QueryDevice2(kCodeStep, kAskStep), 0);
}

}  // namespace
}  // namespace varnel::e2e
