/*
 * Connects a KeypadConnection's signals to the KeypadWindow, and the window's step choice back to
 * the connection. The window's KeyMapImages are the shared state. A valid read fills the edited,
 * saved and device images, and its faces are shown. A map that showing corrected, and every map
 * the window changes, is written through the DeviceJobRunner, and a successful write replaces the
 * device image. Read failures, write failures and failed window-started writes all end in Report,
 * which logs the message and sets the status line.
 */
#include "connection_routing.h"

#include <memory>

#include "key_faces.h"
#include "keymap_write_job.h"
#include "shell_log.h"

namespace varnel::program {

ConnectionRouting::ConnectionRouting(KeypadWindow& window, KeypadConnection& connection,
                                     KeypadTransfers keypad, DeviceJobRunner& jobs, QObject* parent)
    : QObject(parent), m_Window(window), m_Connection(connection), m_Keypad(keypad), m_Jobs(jobs) {
    connect(&connection, &KeypadConnection::connectedChanged, this, [this](bool connected) {
        m_Window.SetConnected(connected);
        m_Window.update();
    });
    connect(&connection, &KeypadConnection::busyChanged, this,
            [this](bool busy) { m_Window.SetBusy(busy); });
    connect(&connection, &KeypadConnection::firmwareChanged, this,
            &ConnectionRouting::OnFirmwareChanged);
    connect(&connection, &KeypadConnection::stepChanged, this, [this](int step) {
        m_Window.SetStep(step);
        m_Window.update();
    });
    connect(&connection, &KeypadConnection::keyControlsEnabled, this,
            [this](bool enabled) { m_Window.SetKeyControlsEnabled(enabled); });
    connect(&connection, &KeypadConnection::editStateResetRequested, this,
            &ConnectionRouting::OnEditStateReset);
    connect(&connection, &KeypadConnection::keyMapRead, this, &ConnectionRouting::OnKeyMapRead);
    connect(&connection, &KeypadConnection::keyMapResetRequested, this,
            &ConnectionRouting::OnKeyMapResetRequested);
    connect(&connection, &KeypadConnection::keyMapWritten, this, [this](bool ok) {
        // The fresh map of a profile Reset is now the keypad's too.
        if (ok) m_Window.SetMapRead(true);
    });
    // The window's step index is zero-based and the connection's is one-based: index 0 selects
    // step 1. The connection is the receiver context, so this link ends when the connection is
    // destroyed.
    connect(&window, &KeypadWindow::stepChosen, &connection,
            [this](int index) { m_Connection.SelectStep(index + 1); });
    connect(&connection, &KeypadConnection::readFailed, this, &ConnectionRouting::Report);
    connect(&connection, &KeypadConnection::writeFailed, this, &ConnectionRouting::Report);
}

bool ConnectionRouting::ShowFaces() {
    // RedisplayKeyMap may correct the edited image while it builds the faces, and countCorrected
    // says whether it did; whether to write is left to the caller.
    const KeyMapDisplay display = RedisplayKeyMap(m_Keypad.api, m_Window.Images().edited);
    m_Window.SetFaces(display.faces);
    m_Window.update();
    return display.countCorrected;
}

void ConnectionRouting::ShowKeyMap() {
    // A map is written back only when showing it changed it; otherwise it already matches what was
    // read.
    if (ShowFaces()) WriteKeyMap();
}

void ConnectionRouting::ShowAndWriteKeyMap() {
    ShowFaces();
    WriteKeyMap();
}

// A map read whole and valid becomes all three images and clears the status line's message;
// anything else leaves the images empty (an invalid one is repaired next, a read cut short is never
// written over).
void ConnectionRouting::OnKeyMapRead(const KeyMapRead& read) {
    if (!read.valid) return;
    m_Window.SetStatusMessage({});  // the keypad is read: an earlier failure is over
    KeyMapImages& images = m_Window.Images();
    // All three images start equal, so the edited map counts as unchanged against the saved one
    // until a key is edited.
    images.edited = images.saved = images.device = read.image;
    m_Window.SetMapRead(true);
    ShowKeyMap();
}

void ConnectionRouting::OnEditStateReset(bool clearCaptions) {
    KeypadWindow::KeyFaces faces = m_Window.Faces();
    // The faces are reset from the edited image as it stands here, before the images are emptied
    // below.
    ResetKeyFaces(faces, m_Window.Images().edited, clearCaptions);
    m_Window.SetFaces(faces);
    m_Window.Images().Reset();
    m_Window.SetMapRead(false);
    m_Window.update();
}

// The profile list's Reset: the images emptied and shown, then the connection writes the fresh
// map.
void ConnectionRouting::OnKeyMapResetRequested() {
    m_Window.Images().Reset();
    ShowKeyMap();
    // ShowKeyMap above may already have queued a write of its own, if showing corrected the
    // emptied map.
    m_Connection.ResetKeyMap();
}

void ConnectionRouting::OnFirmwareChanged(uint32_t firmware) {
    // The word's three low bytes, highest first, give the version: 0x00010203 becomes {1, 2, 3},
    // and the top byte is dropped.
    m_Window.SetFirmwareVersion({static_cast<uint8_t>(firmware >> 16),
                                 static_cast<uint8_t>(firmware >> 8),
                                 static_cast<uint8_t>(firmware)});
    m_Window.update();
}

void ConnectionRouting::WriteKeyMap() {
    const KeyMapImages& images = m_Window.Images();
    // The job fills `outcome` on the worker and the completion callback reads it; the shared
    // pointer keeps it alive across that hop. The images are passed as they stand when the write
    // is asked for.
    const auto outcome = std::make_shared<KeyMapOutcome>();
    m_Jobs.Run(WriteKeyMapJob(m_Keypad, images.edited, images.device, outcome),
               [this, outcome](const JobResult& result) {
                   // On failure the device image keeps its last value, and only the message is
                   // shown.
                   if (!result.ok) return Report(result.message);
                   m_Window.Images().device = outcome->device;
               });
}

void ConnectionRouting::Report(const QString& message) {
    qCWarning(lcShell) << message;
    m_Window.SetStatusMessage(message);
    m_Window.update();
}

}  // namespace varnel::program
