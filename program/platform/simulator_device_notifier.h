// Device notifications from the keypad simulator (HID transport socket:PATH): the arrival and
// removal events it sends to a subscribed connection on its socket. When the simulator goes, the
// interfaces it had present are reported removed and the notifier tries to connect again every
// `retryInterval`; a simulator found again has its interfaces reported arrived.
#pragma once

#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "device_notifier.h"
#include "socket_protocol.h"

namespace varnel::program {

class SimulatorDeviceNotifier final : public DeviceNotifier {
    Q_OBJECT

  public:
    explicit SimulatorDeviceNotifier(
        std::string socketPath,
        std::chrono::milliseconds retryInterval = std::chrono::milliseconds(500),
        QObject* parent = nullptr);
    ~SimulatorDeviceNotifier() override;

    // False when no simulator answers on the socket now. Once it returned true, the
    // subscription is in place: every later change is reported.
    bool Start() override;

  private:
    // Connects, subscribes and asks for the interfaces present; the list comes after every event
    // that could precede it.
    bool Connect();
    void Listen();
    void ReadAvailable();
    void HandleFrames();
    void HandleEvent(const std::string& event);
    void TakeInterfaceList(const std::vector<sockproto::InterfaceRecord>& interfaces,
                           bool announce);
    void Arrived(const QString& name);
    void Removed(const QString& name);
    void SimulatorGone();
    void Close();

    std::string m_strSocketPath;
    int m_nSocket = -1;
    sockproto::FrameDecoder m_Decoder;
    QSocketNotifier m_Readable{QSocketNotifier::Read};
    QTimer m_Retry;
    QStringList m_Present;  // in the order they arrived
    bool m_bStarted = false;
    // After connecting again: events are passed over until the interface list, which has them.
    bool m_bAwaitingList = false;
};

}  // namespace varnel::program
