#include "first_frame_mark.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "file_io.h"

namespace varnel::program {

namespace {

// Lives as a child of the window until the mark is written. It watches the window's native
// window (there from the widget's Show event on) for its first expose: the window's own paint
// event may never come, when opaque children cover all of it.
class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch(QWidget& window, std::string path)
        : QObject(&window), m_Window(window), m_strPath(std::move(path)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_Window && event->type() == QEvent::Show && m_Window.windowHandle()) {
            m_Window.removeEventFilter(this);
            m_Window.windowHandle()->installEventFilter(this);
        } else if (watched == m_Window.windowHandle() && event->type() == QEvent::Expose &&
                   m_Window.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // The window paints and flushes what is exposed before queued work runs.
            QTimer::singleShot(0, this, [this] {
                WriteMark();
                deleteLater();
            });
        }
        return false;
    }

  private:
    void WriteMark() const {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const std::string text =
            std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) +
            "\n";
        const int error = ReplaceFileAtomically(
            m_strPath, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        if (error != 0) {
            qWarning("first frame not marked in %s: %s", m_strPath.c_str(),
                     SystemError(error).c_str());
        }
    }

    QWidget& m_Window;
    std::string m_strPath;
};

}  // namespace

void MarkFirstFrame(QWidget& window) {
    const QByteArray path = qgetenv(kFirstFrameFileVariable);
    if (path.isEmpty()) return;
    new FirstFrameWatch(window, path.toStdString());
}

}  // namespace varnel::program
