// The keypad window's side of its device connection. The connection's state is shown on the
// window (connected, busy, firmware version, step, key controls); the key map it reads is kept in
// the window's images and shown as the keys' faces, and a map that showing it corrected is written
// back at once, as is every change the window makes to it; what could not be read or written goes
// to the status line. The window's own inputs (the STEP buttons) go to the connection. Rules stay
// in the core: this only routes.
#pragma once

#include <QObject>
#include <QString>

#include "device_job_runner.h"
#include "keypad_connection.h"
#include "keypad_window.h"
#include "tray_jobs.h"

namespace varnel::program {

class ConnectionRouting final : public QObject {
    Q_OBJECT

  public:
    // All of them outlive this; `jobs` runs the writes the window itself starts.
    ConnectionRouting(KeypadWindow& window, KeypadConnection& connection, KeypadTransfers keypad,
                      DeviceJobRunner& jobs, QObject* parent = nullptr);

    // The window's key faces again from its edited map; a corrected map is written at once.
    void ShowKeyMap();
    // After a change of the window's own (a key's menu command): the faces again, and the edited
    // map written whole on the device worker. Writes run in the order asked for, each with the
    // map as it was when asked; a failed one is reported on the status line.
    void ShowAndWriteKeyMap();

  private:
    void OnKeyMapRead(const KeyMapRead& read);
    void OnEditStateReset(bool clearCaptions);
    void OnKeyMapResetRequested();
    void OnFirmwareChanged(uint32_t firmware);
    // Shows the edited map's faces; true when showing corrected the map.
    bool ShowFaces();
    void WriteKeyMap();
    void Report(const QString& message);

    KeypadWindow& m_Window;
    KeypadConnection& m_Connection;
    KeypadTransfers m_Keypad;
    DeviceJobRunner& m_Jobs;
};

}  // namespace varnel::program
