/*
 * Follows the keypad simulator's interfaces over a Unix socket. Connect subscribes and asks for
 * the list. Start blocks until that list arrives and records it silently; from then on a
 * QSocketNotifier drives ReadAvailable, which feeds m_Decoder and has HandleFrames turn arrival
 * and removal events into signals. m_Present holds the names reported present, and Arrived and
 * Removed keep to one signal per change. When the connection ends, SimulatorGone reports every
 * present name removed and m_Retry reconnects, after which the new list is compared with
 * m_Present.
 */
#include "simulator_device_notifier.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace varnel::program {

namespace {

using sockproto::MessageType;

// How long Start waits for the simulator's interface list.
constexpr int kStartTimeoutMs = 2000;

constexpr std::string_view kArrival = "arrival ";
constexpr std::string_view kRemoval = "removal ";

}  // namespace

SimulatorDeviceNotifier::SimulatorDeviceNotifier(std::string socketPath,
                                                 std::chrono::milliseconds retryInterval,
                                                 QObject* parent)
    : DeviceNotifier(parent), m_strSocketPath(std::move(socketPath)) {
    // The retry timer runs only after a lost connection; a failed Start does not start it.
    m_Retry.setInterval(retryInterval);
    connect(&m_Retry, &QTimer::timeout, this, [this] {
        if (!Connect()) return;
        m_Retry.stop();
        // Events before the fresh list are dropped, since the list already reflects them.
        m_bAwaitingList = true;
        Listen();
    });
    connect(&m_Readable, &QSocketNotifier::activated, this, [this] { ReadAvailable(); });
}

SimulatorDeviceNotifier::~SimulatorDeviceNotifier() {
    Close();
}

bool SimulatorDeviceNotifier::Start() {
    if (m_bStarted) return true;
    if (!Connect()) return false;
    // Waits for the list, so that nothing that happens after Start returns goes unreported.
    for (;;) {
        // Each wait for a frame may take up to kStartTimeoutMs, so a simulator that stays silent
        // or closes makes Start fail.
        const auto frame = sockproto::ReceiveFrame(m_nSocket, m_Decoder, kStartTimeoutMs);
        if (!frame) {
            Close();
            return false;
        }
        // Frames other than the list, such as events sent after subscribing, are passed over here.
        if (frame->type != MessageType::Interfaces) continue;
        const auto interfaces = sockproto::DecodeInterfaces(frame->payload);
        if (!interfaces) {
            Close();
            return false;
        }
        TakeInterfaceList(*interfaces, false);
        break;
    }
    m_bStarted = true;
    Listen();
    // Bytes of later frames may already sit in the decoder from the reads made while waiting for
    // the list.
    HandleFrames();  // events that came in the same read as the list
    return true;
}

bool SimulatorDeviceNotifier::Connect() {
    m_nSocket = sockproto::ConnectUnixSocket(m_strSocketPath);
    if (m_nSocket < 0) return false;
    // Subscribe goes before Enumerate so that no change can fall between the list and the events.
    if (!sockproto::SendAll(m_nSocket,
                            sockproto::EncodeFrame(MessageType::Subscribe, nullptr, 0)) ||
        !sockproto::SendAll(m_nSocket,
                            sockproto::EncodeFrame(MessageType::Enumerate, nullptr, 0))) {
        Close();
        return false;
    }
    return true;
}

void SimulatorDeviceNotifier::Listen() {
    m_Readable.setSocket(m_nSocket);
    m_Readable.setEnabled(true);
}

void SimulatorDeviceNotifier::ReadAvailable() {
    bool gone = false;
    for (;;) {
        uint8_t chunk[4096];
        // MSG_DONTWAIT lets the loop drain everything waiting and stop at EAGAIN instead of
        // blocking the event loop.
        const ssize_t n = ::recv(m_nSocket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            m_Decoder.Feed(chunk, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // n == 0 means the simulator closed the socket, and it counts as gone; so does any
            // error other than having nothing more to read.
            gone = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            break;
        }
    }
    HandleFrames();
    // Frames decoded before the end are still handled, so a last event is reported before the
    // remaining names are removed.
    if (gone || m_Decoder.Broken()) SimulatorGone();
}

void SimulatorDeviceNotifier::HandleFrames() {
    while (auto frame = m_Decoder.Next()) {
        // An Interfaces frame outside a reconnection and an event before the list are both
        // ignored.
        if (frame->type == MessageType::Event && !m_bAwaitingList) {
            HandleEvent(std::string(frame->payload.begin(), frame->payload.end()));
        } else if (frame->type == MessageType::Interfaces && m_bAwaitingList) {
            // A list that fails to decode leaves m_bAwaitingList set, so events keep being dropped
            // until a readable list comes.
            if (const auto interfaces = sockproto::DecodeInterfaces(frame->payload)) {
                TakeInterfaceList(*interfaces, true);
                m_bAwaitingList = false;
            }
        }
    }
}

void SimulatorDeviceNotifier::HandleEvent(const std::string& event) {
    const std::string_view text(event);
    // For example, the payload "arrival X" reports X arrived; payloads with neither prefix are
    // ignored.
    if (text.starts_with(kArrival)) {
        Arrived(QString::fromStdString(std::string(text.substr(kArrival.size()))));
    } else if (text.starts_with(kRemoval)) {
        Removed(QString::fromStdString(std::string(text.substr(kRemoval.size()))));
    }
}

// The list replaces what was known; with `announce`, the differences are reported.
void SimulatorDeviceNotifier::TakeInterfaceList(
    const std::vector<sockproto::InterfaceRecord>& interfaces, bool announce) {
    QStringList listed;
    for (const auto& interface : interfaces) listed.append(QString::fromStdString(interface.path));
    if (!announce) {
        m_Present = listed;
        return;
    }
    // Iterates over a copy because Removed changes m_Present. Names that stayed are not reported
    // again, since Arrived skips names already present.
    for (const QString& name : QStringList(m_Present)) {
        if (!listed.contains(name)) Removed(name);
    }
    for (const QString& name : listed) Arrived(name);
}

void SimulatorDeviceNotifier::Arrived(const QString& name) {
    if (m_Present.contains(name)) return;
    m_Present.append(name);
    emit interfaceArrived(name);
}

void SimulatorDeviceNotifier::Removed(const QString& name) {
    // removeOne returns false for a name that is not present, so unknown removals emit nothing.
    if (!m_Present.removeOne(name)) return;
    emit interfaceRemoved(name);
}

// The keypad went with the simulator.
void SimulatorDeviceNotifier::SimulatorGone() {
    Close();
    // Again a copy, because Removed shrinks m_Present while this loops.
    for (const QString& name : QStringList(m_Present)) Removed(name);
    m_Retry.start();
}

void SimulatorDeviceNotifier::Close() {
    m_Readable.setEnabled(false);
    if (m_nSocket >= 0) ::close(m_nSocket);
    m_nSocket = -1;
    // A fresh decoder drops any partial frame, so bytes from the old connection never mix with
    // those of the next one.
    m_Decoder = sockproto::FrameDecoder();
}

}  // namespace varnel::program
