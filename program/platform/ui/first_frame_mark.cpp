#include "first_frame_mark.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <string>

#include "file_io.h"

namespace varnel::program {

namespace {

// Lives as a child of the window until the mark is written.
class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch(QWidget& window, std::string path)
        : QObject(&window), m_strPath(std::move(path)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint is flushed to the screen before queued work runs.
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

    std::string m_strPath;
};

}  // namespace

void MarkFirstFrame(QWidget& window) {
    const QByteArray path = qgetenv(kFirstFrameFileVariable);
    if (path.isEmpty()) return;
    new FirstFrameWatch(window, path.toStdString());
}

}  // namespace varnel::program
