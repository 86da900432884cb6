// The library's platform host in the program: message boxes without an owner window become
// QMessageBox on the window's thread (asked from another thread, the asking thread waits for the
// answer), the default language and its code page come from the system locale, the screen size
// from Qt's screens, and raw-input registration goes to whatever raw-input source the program
// installs. Installed with SetLumoHost right after start-up.
#pragma once

#include <QLocale>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "varnel/LumoApi.h"

namespace varnel::program {

class QtLumoHost final : public QObject, public CLumoHost {
    Q_OBJECT

  public:
    // Made on the window's thread once the QApplication exists; `locale` gives the user's
    // language.
    explicit QtLumoHost(const QLocale& locale = QLocale::system());
    ~QtLumoHost() override;

    int ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                       uint32_t type) override;
    int RegisterRawInputDevices(const LumoRawInputDevice* devices, uint32_t count) override;
    uint16_t GetUserDefaultLanguage() override { return m_nLanguage; }
    LumoScreenSize GetVirtualScreenSize() override;
    uint32_t GetAnsiCodePage() override;

    // Registers and removes raw input for the library; without one, registration fails with
    // ENOTSUP. Set on the window's thread before the library registers.
    using RawInputRegistrar = std::function<int(const LumoRawInputDevice*, uint32_t)>;
    void SetRawInputRegistrar(RawInputRegistrar registrar);

    // The window's thread stops answering: questions from other threads that wait, and later
    // ones, get the box's default answer (No, or OK) at once. Called before the threads that
    // might ask are stopped, so that none waits for an event loop that no longer runs.
    void StopAnswering();

  private:
    int Ask(const std::u16string& text, const std::u16string& caption, uint32_t type);
    void MeasureScreens();

    const uint16_t m_nLanguage;
    RawInputRegistrar m_RawInputRegistrar;
    std::atomic<int> m_nScreenWidth{0};
    std::atomic<int> m_nScreenHeight{0};

    std::mutex m_Mutex;
    std::condition_variable m_Answered;
    bool m_bAnswering = true;
};

}  // namespace varnel::program
