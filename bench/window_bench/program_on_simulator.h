// What the window benchmarks share: the whole program, run on Qt's offscreen platform against a
// keypad simulator with USB full-speed timing, under folders of the run's own so that the user's
// settings, profiles and locks are never touched; running the event loop until something holds;
// and the table every figure is printed in.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "keypad_connection.h"
#include "process_runner.h"
#include "qt_lumo_host.h"

namespace varnel::bench {

// The run's folders (HOME and the XDG folders), a usb-fs simulator that VARNEL_HID points the
// program at, the application (offscreen unless QT_QPA_PLATFORM says otherwise) and the library's
// Qt host, installed while this lives. Make one before the program's shell.
class ProgramOnSimulator {
  public:
    ProgramOnSimulator(int& argc, char** argv);
    ~ProgramOnSimulator();
    ProgramOnSimulator(const ProgramOnSimulator&) = delete;
    ProgramOnSimulator& operator=(const ProgramOnSimulator&) = delete;

    // Why the program cannot be run here; null when it can.
    const char* Problem() const { return m_pProblem; }
    e2e::SimulatorProcess& Simulator() { return *m_pSimulator; }
    program::QtLumoHost& Host() { return *m_pHost; }

  private:
    QTemporaryDir m_Root;
    const char* m_pProblem = nullptr;
    std::unique_ptr<e2e::SimulatorProcess> m_pSimulator;
    std::unique_ptr<QApplication> m_pApplication;
    std::unique_ptr<program::QtLumoHost> m_pHost;
};

// Runs the event loop until `done` holds or `timeoutMs` passed; false on the timeout.
bool RunUntil(const std::function<bool()>& done, int timeoutMs);

// Runs the event loop until the connection has read the keypad's key map, then gives the macro
// area, read right after it, its time; false when the map was never read.
bool WaitForKeypadRead(program::KeypadConnection& connection);

// A table row: what was measured, its value, the target and whether it was met.
void PrintFigureHeading(const char* title);
void PrintFigure(const char* what, const std::string& value, const std::string& target, bool met);
std::string Milliseconds(double ms);

}  // namespace varnel::bench
