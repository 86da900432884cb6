// Widget tests: a QApplication on Qt's offscreen platform for the length of a test, so that
// windows, menus and message boxes work without a display.
#pragma once

#include <QApplication>

namespace varnel::testing {

class OffscreenApplication {
  public:
    OffscreenApplication() = default;
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

  private:
    // The application takes the platform option out of the arguments: each keeps its own.
    int m_nArgc = 3;
    char m_szName[6] = "tests";
    char m_szPlatformOption[10] = "-platform";
    char m_szPlatform[10] = "offscreen";
    char* m_Argv[4] = {m_szName, m_szPlatformOption, m_szPlatform, nullptr};
    QApplication m_Application{m_nArgc, m_Argv};
};

}  // namespace varnel::testing
