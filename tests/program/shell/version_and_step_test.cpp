// The keypad's firmware version and step against a fake keypad that keeps a step.
#include "version_and_step.h"

#include <gtest/gtest.h>

#include "device_test_fixture.h"
#include "lumo_api_library.h"

namespace varnel::testing {
namespace {

using namespace program;

class VersionAndStepTest : public DeviceTest {
  protected:
    VersionAndStepTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        // Report byte k + 1 is request byte k.
        RespondWith([this](const Report& request) -> std::vector<Report> {
            if (request[1] == 0xF0 && m_bAnswers) return {MakeReply({0xF0, 1, 2, 6})};
            if (request[1] != 0x09 || !m_bAnswers) return {};
            if (request[2] == 0xFF) return {MakeReply({0x09, m_nStep})};
            // When m_bTakesSteps is false, the answer is still 1 but the step stays as it was, so
            // only a read-back shows the refusal.
            if (m_bTakesSteps) m_nStep = request[2];
            return {MakeReply({0x09, 1})};
        });
    }

    CLumoAPILibrary m_Api;
    uint8_t m_nStep = 5;
    bool m_bAnswers = true;
    bool m_bTakesSteps = true;
};

TEST_F(VersionAndStepTest, VersionAndStepAreWhatTheKeypadReports) {
    EXPECT_EQ(ReadFirmwareVersion(m_Api), (FirmwareVersion{1, 2, 6}));
    EXPECT_EQ(FirmwareVersionText({1, 2, 6}), "1.26");
    EXPECT_EQ(FirmwareVersionText({1, 0x0A, 0}), "1.A0") << "each byte in hexadecimal";
    EXPECT_EQ(Keypad().writes.back()[1], 0xF0);
    EXPECT_EQ(ReadStep(m_Api), 5);
    EXPECT_EQ(Keypad().writes.back()[2], 0xFF) << "the step is asked with 0xFF";

    // A keypad that does not answer gives no version.
    m_bAnswers = false;
    EXPECT_EQ(ReadFirmwareVersion(m_Api), std::nullopt);
}

TEST_F(VersionAndStepTest, ASelectedStepIsConfirmedOnlyWhenTheKeypadReportsIt) {
    // Confirmed because reading the step afterwards returns 3.
    EXPECT_TRUE(SelectStepAndConfirm(m_Api, 3));
    EXPECT_EQ(m_nStep, 3);
    m_bTakesSteps = false;
    // The step stays 3, so reading it back does not give 7 and the selection is not confirmed.
    EXPECT_FALSE(SelectStepAndConfirm(m_Api, 7));
    // SelectStep only sends the request; byte 2 of the last write carries the chosen step.
    SelectStep(m_Api, 7);
    EXPECT_EQ(Keypad().writes.back()[2], 7);
}

}  // namespace
}  // namespace varnel::testing
