// bare_qt_window: the baseline whose cost the desktop program is held to (bench/gui_bench.sh).
// A frameless window of the keypad window's size, drawn from one PNG background, with 41 icon
// buttons, and nothing else: no tray, no settings, no device. It prints nothing and marks its
// first frame as the program does (first_frame_mark.h). It runs until it is ended by a signal.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "bare_window_layout.h"
#include "first_frame_mark.h"

namespace {

using namespace varnel::bench;

class BareWindow : public QWidget {
  public:
    BareWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
          m_Background(QStringLiteral(":/background.png")) {
        setWindowTitle(QStringLiteral("bare_qt_window"));
        setFixedSize(kWindowSize);
        for (int index = 0; index < kButtonCount; ++index) {
            auto* button = new QPushButton(this);
            button->setFlat(true);
            button->setGeometry(ButtonRect(index));
            button->setIcon(QIcon(QStringLiteral(":/icon_%1.png").arg(index, 2, 10, QChar('0'))));
            button->setIconSize(IconSize(index));
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_Background); }

  private:
    QPixmap m_Background;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    varnel::program::MarkFirstFrame(window);
    window.show();
    return QApplication::exec();
}
