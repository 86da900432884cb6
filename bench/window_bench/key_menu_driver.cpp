#include "key_menu_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "key_menu_popup.h"

namespace varnel::bench {

namespace {

void PressKey(QMenu& menu, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &press);
}

// The sub-menu of `menu` that holds `action`, or `menu` itself.
QMenu& MenuHolding(QMenu& menu, const QAction& action) {
    for (QAction* item : menu.actions()) {
        if (QMenu* sub = item->menu(); sub && sub->actions().contains(&action)) return *sub;
    }
    return menu;
}

}  // namespace

KeyMenuDriver::KeyMenuDriver() {
    qApp->installEventFilter(this);
}

KeyMenuDriver::~KeyMenuDriver() {
    qApp->removeEventFilter(this);
}

void KeyMenuDriver::CloseNext() {
    m_Command.reset();
    m_Shown.reset();
    m_Chosen.reset();
}

void KeyMenuDriver::ChooseNext(int command) {
    CloseNext();
    m_Command = command;
}

bool KeyMenuDriver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || m_Shown) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    // A key menu belongs to the window; its sub-menus belong to it.
    if (!menu || qobject_cast<QMenu*>(menu->parentWidget())) return false;
    m_Shown = SteadyClock::now();
    // Once the menu runs its own event loop, as the user's next key press would come.
    QTimer::singleShot(0, menu, [this, guard = QPointer<QMenu>(menu)] {
        if (guard) Work(*guard);
    });
    return false;
}

void KeyMenuDriver::Work(QMenu& menu) {
    QAction* item = m_Command ? program::FindMenuCommand(menu, *m_Command) : nullptr;
    if (!item) {
        menu.close();
        return;
    }
    QMenu& holder = MenuHolding(menu, *item);
    if (&holder != &menu) {
        menu.setActiveAction(holder.menuAction());
        PressKey(menu, Qt::Key_Right);
    }
    holder.setActiveAction(item);
    m_Chosen = SteadyClock::now();
    PressKey(holder, Qt::Key_Return);
}

}  // namespace varnel::bench
