// The exchange procedures, run through the API object against a scripted keypad.
#include <gtest/gtest.h>

#include <cstring>

#include "device_test_fixture.h"
#include "lumo_api_library.h"

namespace varnel::testing {
namespace {

// Runs the API object's request-and-reply calls against the scripted keypad. RespondWith turns
// each written report into a list of replies, and the keypad records every write, opened path,
// pause and host message for the checks. A reply matches only when its code equals the request's
// code, and its next byte is a status. The keypad starts out attached under the application
// identity. UseBootLoader swaps the interface list so that only the boot-loader identity is
// present, which BootQuery needs.
constexpr uint16_t kBootVid = 0x060B;
constexpr uint16_t kBootPid = 0x2320;

class ExchangeTest : public DeviceTest {
  protected:
    // Exchanges look for the keypad under this application identity unless a test replaces the
    // interface list.
    ExchangeTest() { m_Api.SetDeviceId(kAppVid, kAppPid); }

    void UseBootLoader() {
        // Replaces the whole list, so from here on the application interface is gone and only the
        // boot-loader identity remains.
        Keypad().interfaces = {{"fake-boot", kBootVid, kBootPid, 0xFF00, 0x00, 0}};
    }

    CLumoAPILibrary m_Api;
};

TEST_F(ExchangeTest, QuerySkipsAStaleReplyAndDeliversTheAwaitedData) {
    // The first reply carries code 0x09, not the request's 0xF3, so Query has to skip it. The
    // second matches and has status 1, which counts as an accepted read.
    RespondWith([](const Report&) {
        return std::vector<Report>{MakeReply({0x09, 0x03, 0xAA, 0xBB}),
                                   MakeReply({0xF3, 0x01, 0x11, 0x22, 0x33, 0x44})};
    });
    const uint8_t request[64] = {0xF3, 0x03, 0x03};
    uint8_t reply[64] = {};
    // Filling with 0xEE makes any byte that Query leaves untouched visible.
    std::memset(reply, 0xEE, sizeof reply);
    ASSERT_TRUE(m_Api.Query(request, reply));
    // The data start after the reply's code and status bytes. Request byte 1 is 3, so 0x11, 0x22
    // and 0x33 land in reply[0..2].
    EXPECT_EQ(reply[0], 0x11);
    EXPECT_EQ(reply[1], 0x22);
    EXPECT_EQ(reply[2], 0x33);
    EXPECT_EQ(reply[3], 0xEE) << "only as many bytes as request byte 1 asks for";
    ASSERT_EQ(Keypad().writes.size(), 1u);
    // The written report is the identifier 0 followed by the 64 request bytes unchanged.
    EXPECT_EQ(Keypad().writes[0][0], 0) << "report identifier";
    EXPECT_EQ(0, std::memcmp(Keypad().writes[0].data() + 1, request, 64));
}

TEST_F(ExchangeTest, QueryAndBootQueryFailWhenNoMatchingReplyOrARefusedReadArrives) {
    struct Case {
        const char* what;
        std::vector<Report> replies;
        bool boot;
    };
    const Case cases[] = {
        {"no reply", {}, false},
        {"only a stale reply", {MakeReply({0x09, 0x01, 0x11})}, false},
        {"read refused with status 0", {MakeReply({0xF3, 0x00, 0x11})}, false},
        {"boot loader: no reply", {}, true},
        {"boot loader: read refused", {MakeReply({0xF3, 0x00, 0x11})}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // UseBootLoader is not undone, so the boot cases sit at the end of the table, after the
        // application cases.
        if (c.boot) UseBootLoader();
        // The callback reads c by reference. It is replaced in every iteration, so it only ever
        // reads the current case.
        RespondWith([&](const Report&) { return c.replies; });
        const uint8_t request[64] = {0xF3, 0x04};
        uint8_t reply[64];
        std::memset(reply, 0x5A, sizeof reply);
        EXPECT_FALSE(c.boot ? m_Api.BootQuery(request, reply) : m_Api.Query(request, reply));
        // A failed exchange must not write even part of the caller's buffer.
        for (uint8_t b : reply) ASSERT_EQ(b, 0x5A) << "the buffer is left as it was";
    }
}

TEST_F(ExchangeTest, QueryNeverCopiesPastTheReply) {
    EchoWithData({1, 2, 3});
    const uint8_t request[64] = {0xF3, 0xFF};  // asks for more than a reply carries
    uint8_t reply[80];
    std::memset(reply, 0x77, sizeof reply);
    ASSERT_TRUE(m_Api.Query(request, reply));
    EXPECT_EQ(reply[0], 1);
    // The copy is capped at the 62 data bytes a reply holds after its code and status.
    // reply[0..61] are written, so reply[61] is a padding zero, and reply[62] keeps 0x77 although
    // 0xFF bytes were asked for.
    EXPECT_EQ(reply[61], 0);
    EXPECT_EQ(reply[62], 0x77);
}

TEST_F(ExchangeTest, QueryFailsWithoutKeypadOrWhenTheWriteFails) {
    const uint8_t request[64] = {0xF3, 0x04};
    uint8_t reply[64] = {};
    // Each failure is checked on its own: first a failing write with the keypad present, then no
    // interface listed at all.
    Keypad().writeFails = true;
    EXPECT_FALSE(m_Api.Query(request, reply));
    Keypad().interfaces.clear();
    EXPECT_FALSE(m_Api.Query(request, reply));
}

TEST_F(ExchangeTest, BootQueryUsesTheBootLoaderIdentity) {
    EchoWithData({0x42});
    const uint8_t request[64] = {0xF3, 0x01, 0x03};
    uint8_t reply[64] = {};
    EXPECT_FALSE(m_Api.BootQuery(request, reply)) << "only the application is attached";
    // With no boot-loader interface the call fails before any device path is opened.
    EXPECT_TRUE(Keypad().openedPaths.empty());
    UseBootLoader();
    EXPECT_TRUE(m_Api.BootQuery(request, reply));
    EXPECT_EQ(reply[0], 0x42);
}

TEST_F(ExchangeTest, BootCommandWriteWithStatusZeroFailsEvenWhenTheDataMatch) {
    UseBootLoader();
    RespondWith([](const Report& request) {
        Report reply = request;  // data echoed exactly
        reply[2] = 0;            // status 0
        return std::vector<Report>{reply};
    });
    // Code 0xF2 with byte 1 as the data length; the data start at request byte 8, here 1, 2, 3, 4.
    uint8_t request[64] = {0xF2, 4, 2, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    // For a write request the status is checked as well as the data. Status 0 gives 0 and one host
    // message even though every data byte matches.
    EXPECT_EQ(m_Api.BootCommand(request), 0);
    EXPECT_EQ(m_Host.messages, std::vector<std::string>{"Write Verifyed Failed!"});
}

TEST_F(ExchangeTest, BootCommandWriteIsVerifiedOverAllDataBytes) {
    UseBootLoader();
    bool corrupt = false;
    RespondWith([&corrupt](const Report& request) {
        Report reply{};
        reply[1] = 0xF2;
        reply[2] = 1;
        // The request report holds the payload from position 9, which is request byte 8 after the
        // identifier. The reply carries it from position 3, after code and status, so this echoes
        // all 56 bytes faithfully.
        std::copy(request.begin() + 9, request.begin() + 9 + 56, reply.begin() + 3);
        if (corrupt) reply[3 + 55] ^= 1;  // the 56th byte, the last one of the payload
        return std::vector<Report>{reply};
    });
    uint8_t request[64] = {0xF2, 56, 2};
    for (int i = 0; i < 56; ++i) request[8 + i] = static_cast<uint8_t>(i + 1);
    // All 56 bytes are compared. Only the last one is flipped below, so a comparison that stopped
    // early would still return 1.
    EXPECT_EQ(m_Api.BootCommand(request), 1);
    EXPECT_TRUE(m_Host.messages.empty());
    // The lambda holds corrupt by reference, so this changes the next reply.
    corrupt = true;
    EXPECT_EQ(m_Api.BootCommand(request), 0);
    EXPECT_EQ(m_Host.messages, std::vector<std::string>{"Write Verifyed Failed!"});
}

TEST_F(ExchangeTest, BootCommandReturnsByteOneForOtherRequests) {
    UseBootLoader();
    RespondWith([](const Report&) { return std::vector<Report>{MakeReply({0xF4, 2})}; });
    const uint8_t request[64] = {0xF4, 0x01};
    // For codes other than 0xF2 nothing is compared, and the result is the reply's status byte,
    // here 2.
    EXPECT_EQ(m_Api.BootCommand(request), 2);
    EXPECT_TRUE(m_Host.messages.empty());
}

TEST_F(ExchangeTest, BootCommandWithoutReplyShowsTheReadFailure) {
    UseBootLoader();
    const uint8_t request[64] = {0xF1, 0x02};
    EXPECT_EQ(m_Api.BootCommand(request), 0);
    ASSERT_EQ(m_Host.messages.size(), 1u);
    // No replies are scripted, so the read times out, and the message carries ETIMEDOUT's number.
    EXPECT_EQ(m_Host.messages[0], "ERROR: Read fail(" + std::to_string(ETIMEDOUT) + ")!");
}

TEST_F(ExchangeTest, CommandNeedsANonZeroStatusAndSendAnyReply) {
    struct Case {
        std::vector<Report> replies;
        bool command, send;
    };
    const Case cases[] = {
        {{MakeReply({0xF1, 1})}, true, true},
        {{MakeReply({0xF1, 0})}, false, true},
        {{}, false, false},
    };
    const uint8_t request[64] = {0xF1, 0x03};
    for (const Case& c : cases) {
        RespondWith([&c](const Report&) { return c.replies; });
        EXPECT_EQ(m_Api.Command(request), c.command);
        EXPECT_EQ(m_Api.Send(request), c.send);
    }
    // Three cases with two calls each give six writes.
    EXPECT_EQ(Keypad().writes.size(), 6u) << "one write per exchange, no retries";
}

TEST_F(ExchangeTest, ReadVersionTakesReplyBytesOneToThreeOfTheMatchingReply) {
    RespondWith([](const Report&) {
        // The reply with code 0x10 does not match the request's 0xF0 and is skipped.
        return std::vector<Report>{MakeReply({0x10, 9, 9, 9}), MakeReply({0xF0, 1, 0, 3})};
    });
    const uint8_t request[64] = {0xF0};
    uint8_t version[3] = {};
    ASSERT_TRUE(m_Api.ReadVersion(request, version));
    // The version is taken from the three bytes after the code of the matching reply: 1, 0, 3.
    EXPECT_EQ(version[0], 1);
    EXPECT_EQ(version[1], 0);
    EXPECT_EQ(version[2], 3);
    RespondWith({});
    EXPECT_FALSE(m_Api.ReadVersion(request, version)) << "no matching reply";
}

TEST_F(ExchangeTest, QueryInfoReadsBothReplyForms) {
    struct Case {
        const char* name;
        std::vector<uint8_t> request;
        Report reply;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        // Code 'I': request byte 1 bytes, from reply byte 2.
        {"form I", {0x49, 3}, MakeReply({0x49, 0, 7, 8, 9, 10}), {7, 8, 9}},
        // Another code: request byte 2 bytes, from reply byte 3; a form-I reply also answers.
        {"echo", {0xF5, 0x07, 0x04}, MakeReply({0xF5, 0x07, 0x04, 1, 2, 3, 4, 5}), {1, 2, 3, 4}},
        {"form I for another code", {0xF5, 0x07, 0x02}, MakeReply({0x49, 0, 5, 6, 7}), {5, 6}},
    };
    for (const Case& c : cases) {
        RespondWith([&c](const Report&) {
            // Every script opens with a reply of code 0x33, which matches none of these requests
            // and must be skipped.
            return std::vector<Report>{MakeReply({0x33, 0x44}), c.reply};
        });
        uint8_t request[64] = {};
        std::copy(c.request.begin(), c.request.end(), request);
        uint8_t reply[64];
        std::memset(reply, 0xEE, sizeof reply);
        ASSERT_TRUE(m_Api.QueryInfo(request, reply)) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(reply, reply + c.expected.size()), c.expected) << c.name;
        // Exactly the requested count is copied, so the next byte still holds 0xEE.
        EXPECT_EQ(reply[c.expected.size()], 0xEE) << c.name;
    }
    RespondWith({});
    uint8_t request[64] = {0xF5, 0x07, 0x04};
    uint8_t reply[64] = {};
    EXPECT_FALSE(m_Api.QueryInfo(request, reply));
}

TEST_F(ExchangeTest, QueryDeviceGivesByteOneAndPausesFortyMillisecondsEvenWithoutKeypad) {
    RespondWith([](const Report& request) {
        // The reply echoes the request's code, and QueryDevice returns the byte after it, 0x37.
        return std::vector<Report>{MakeReply({request[1], 0x37})};
    });
    EXPECT_EQ(m_Api.QueryDevice(0x10), 0x37);
    EXPECT_EQ(m_Pauses, std::vector<unsigned>{40});
    Keypad().interfaces.clear();
    // Without a keypad it returns 0 but still pauses, so the 40 ms is taken whether or not the
    // exchange happens.
    EXPECT_EQ(m_Api.QueryDevice(0x10), 0);
    EXPECT_EQ(m_Pauses, (std::vector<unsigned>{40, 40}));
}

TEST_F(ExchangeTest, QueryDevice2SendsCodeAndArgumentWithoutPause) {
    RespondWith([](const Report& request) {
        return std::vector<Report>{MakeReply({request[1], 5})};
    });
    EXPECT_EQ(m_Api.QueryDevice2(0x09, 0xFF), 5);
    ASSERT_EQ(Keypad().writes.size(), 1u);
    // The code goes to request byte 0 and the argument to byte 1, which are report positions 1 and
    // 2.
    EXPECT_EQ(Keypad().writes[0][1], 0x09);
    EXPECT_EQ(Keypad().writes[0][2], 0xFF);
    EXPECT_TRUE(m_Pauses.empty());
    RespondWith({});
    EXPECT_EQ(m_Api.QueryDevice2(0x09, 0xFF), 0);
}

TEST_F(ExchangeTest, SendDeviceCommandsPauseFiveHundredMillisecondsAfterTheirRequest) {
    RespondWith([](const Report& request) {
        return std::vector<Report>{MakeReply({request[1], 1})};
    });
    m_Api.SendDeviceCommand(0x07);
    m_Api.SendDeviceCommand2(0x09, 4);
    Keypad().interfaces.clear();
    m_Api.SendDeviceCommand(0x07);
    // The pause is taken on every call, including the third one, which writes nothing because no
    // keypad is listed.
    EXPECT_EQ(m_Pauses, (std::vector<unsigned>{500, 500, 500}));
    ASSERT_EQ(Keypad().writes.size(), 2u);
    EXPECT_EQ(Keypad().writes[0][1], 0x07);
    EXPECT_EQ(Keypad().writes[1][1], 0x09);
    EXPECT_EQ(Keypad().writes[1][2], 4);
}

TEST_F(ExchangeTest, MissingBuffersFailBeforeAnythingIsSent) {
    const uint8_t request[64] = {0xF3, 0x04};
    uint8_t reply[64] = {};
    EXPECT_FALSE(m_Api.Query(nullptr, reply));
    EXPECT_FALSE(m_Api.Query(request, nullptr));
    EXPECT_FALSE(m_Api.BootQuery(request, nullptr));
    EXPECT_FALSE(m_Api.QueryInfo(request, nullptr));
    EXPECT_FALSE(m_Api.ReadVersion(request, nullptr));
    EXPECT_FALSE(m_Api.Command(nullptr));
    EXPECT_FALSE(m_Api.Send(nullptr));
    EXPECT_EQ(m_Api.BootCommand(nullptr), 0);
    EXPECT_FALSE(m_Api.IsDevicePresent(nullptr));
    // Every null buffer is refused before any report is written.
    EXPECT_TRUE(Keypad().writes.empty());
}

}  // namespace
}  // namespace varnel::testing
