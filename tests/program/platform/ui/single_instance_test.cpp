// One program per user: the first start takes the socket, a later one asks it to show and ends,
// and a socket file that a killed program left is taken over.
#include "single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstring>

#include "qt_event_loop.h"

namespace varnel::testing {
namespace {

using program::SingleInstance;
using Claim = SingleInstance::Claim;

// A socket file with nobody listening on it, as a program killed with SIGKILL leaves it.
void LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class SingleInstanceTest : public ::testing::Test {
  protected:
    ScopedCoreApplication m_Application;
    QTemporaryDir m_Folder;
    const QString m_Socket = m_Folder.filePath(QStringLiteral("VARNELKEYPAD.instance"));
};

TEST_F(SingleInstanceTest, ALaterStartAsksTheFirstToShowItsWindow) {
    SingleInstance first(m_Socket);
    int showRequests = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++showRequests; });
    ASSERT_EQ(first.Take(), Claim::First);

    SingleInstance second(m_Socket);
    EXPECT_EQ(second.Take(), Claim::Another);
    EXPECT_TRUE(RunEventsUntil([&] { return showRequests == 1; }));
    SingleInstance third(m_Socket);
    EXPECT_EQ(third.Take(), Claim::Another);
    EXPECT_TRUE(RunEventsUntil([&] { return showRequests == 2; }));
}

TEST_F(SingleInstanceTest, ASocketLeftByAKilledProgramIsTakenOver) {
    LeaveStaleSocket(m_Socket);
    SingleInstance first(m_Socket);
    int showRequests = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++showRequests; });
    ASSERT_EQ(first.Take(), Claim::First);
    SingleInstance second(m_Socket);
    EXPECT_EQ(second.Take(), Claim::Another);
    EXPECT_TRUE(RunEventsUntil([&] { return showRequests == 1; }));
}

TEST_F(SingleInstanceTest, OnlyTheShowRequestShowsTheWindow) {
    SingleInstance first(m_Socket);
    int showRequests = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++showRequests; });
    ASSERT_EQ(first.Take(), Claim::First);
    QLocalSocket stranger;
    stranger.connectToServer(m_Socket);
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write("hello\nshow me\n" + QByteArray(200, 'x'));
    ASSERT_TRUE(stranger.waitForBytesWritten(1000));
    // A peer that sends more than a request's length is cut off.
    EXPECT_TRUE(RunEventsUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(showRequests, 0);
}

TEST_F(SingleInstanceTest, WithoutASocketPathTheProgramRunsAlone) {
    SingleInstance alone{QString()};
    EXPECT_EQ(alone.Take(), Claim::First);
}

}  // namespace
}  // namespace varnel::testing
