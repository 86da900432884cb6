#include "keypad_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <vector>

#include "keypad_window_layout.h"
#include "pictures.h"
#include "shell_log.h"
#include "window_buttons.h"
#include "window_drawing.h"

namespace varnel::program {

namespace {

constexpr int kProfileListPixelSize = 26;

// Shown where the background picture is not among the resources.
const QColor kPlainBackground(0x1E, 0x21, 0x26);

QRect Place(const WindowRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

void OpenInDesktopBrowser(const WebAddress& address) {
    if (!QDesktopServices::openUrl(address.Url())) {
        qCWarning(lcShell).noquote()
            << "the desktop opened no browser for" << address.Url().toString();
    }
}

// Assistive tools meet the keypad window as a window (a frame), which they announce when it
// becomes active; Qt presents a plain top-level widget as a filler, which they pass over.
QAccessibleInterface* KeypadWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(KeypadWindow::staticMetaObject.className()) ||
        !object->isWidgetType()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Installs KeypadWindowAccessible before the window and its children are made: Qt keeps the
// first interface it makes for an object, and one is made while the window is being built. Qt
// installs a factory once however often it is given, and forgets its factories as the
// application ends, so each window installs it again.
QWidget* WithWindowAccessible(QWidget* parent) {
    QAccessible::installFactory(KeypadWindowAccessible);
    return parent;
}

}  // namespace

KeypadWindow::KeypadWindow(uint16_t language, QWidget* parent)
    : QWidget(WithWindowAccessible(parent),
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_nLanguage(language),
      m_OpenLink(OpenInDesktopBrowser),
      m_MinButton(this),
      m_ProfileList(this),
      m_Steps(m_Pictures, this, language),
      m_StatusLine(this, language),
      m_OkButton(m_Pictures, kOkButton, this, language),
      m_MacroButton(m_Pictures, kMacroButton, this, language),
      m_BannerButton(m_Pictures, kBannerButton, this, language) {
    setWindowTitle(QString::fromStdU16String(kProgramName));
    setWindowIcon(ProgramIcon());
    setAccessibleName(QString::fromStdU16String(kProgramName));
    setFixedSize(Place(kWindowRect).size());

    m_MinButton.setGeometry(Place(kMinRect));
    // Reached by Tab only, the window having no title bar for the keyboard's use.
    m_MinButton.setFocusPolicy(Qt::TabFocus);
    m_MinButton.setAccessibleName(WindowText(kTextMinimise, language));
    m_MinButton.setToolTip(WindowText(kTextMinimise, language));
    if (HasPicture(kPictureMinButton)) {
        m_MinButton.setFlat(true);
        m_MinButton.setIcon(PictureIcon(kPictureMinButton));
        m_MinButton.setIconSize(Place(kMinRect).size());
        m_MinButton.setStyleSheet(
            QStringLiteral("QPushButton { border: none; }"
                           "QPushButton:focus { border: 2px solid #0595dd; border-radius: 6px; }"));
    } else {
        m_MinButton.setText(QStringLiteral("_"));
    }
    connect(&m_MinButton, &QPushButton::clicked, this, &QWidget::showMinimized);

    m_ProfileList.setGeometry(Place(kProfileListRect));
    m_ProfileList.setAccessibleName(WindowText(kTextProfiles, language));
    // Reached by Tab like the buttons under it; arrows then move the selection.
    m_ProfileList.setFocusPolicy(Qt::StrongFocus);
    m_ProfileList.setFont(WindowFont(kProfileListPixelSize));

    for (int key = 0; key < kKeypadKeys; ++key) {
        auto* button = new KeyButton(key, m_Pictures, this, language);
        m_ToolTips.Watch(button);
        m_Keys[static_cast<size_t>(key)] = button;
    }
    connect(&m_Steps, &StepButtons::stepChosen, this, &KeypadWindow::stepChosen);
    m_StatusLine.SetProgramVersion(QString::fromStdU16String(VersionText(kProgramVersion)));
    m_StatusLine.SetConnected(false);
    connect(&m_OkButton, &QAbstractButton::clicked, this, &KeypadWindow::okChosen);
    m_MacroButton.setEnabled(false);
    for (size_t i = 0; i < kProfileButtons.size(); ++i) {
        m_ProfileButtons[i] = new PictureButton(m_Pictures, kProfileButtons[i], this, language);
        m_ProfileButtons[i]->setToolTip(WindowText(kProfileButtons[i].name, language));
        m_ProfileButtons[i]->setEnabled(false);
    }
    m_BannerButton.setToolTip(WindowText(kTextWebSite, language));
    m_BannerButton.setEnabled(false);
    connect(&m_BannerButton, &QAbstractButton::clicked, this, [this] {
        if (m_WebSite) m_OpenLink(*m_WebSite);
    });
    SetTabOrder();
}

// The keys in the keypad's order (F1 ... DEL), then Macro and OK under them, the profile list and
// its buttons in the order they are drawn, the steps (one stop), the web site and MIN; F1 has the
// focus when the window first becomes active.
void KeypadWindow::SetTabOrder() {
    std::vector<QWidget*> order(m_Keys.begin(), m_Keys.end());
    order.insert(order.end(), {&m_MacroButton, &m_OkButton, &m_ProfileList});
    order.insert(order.end(), m_ProfileButtons.begin(), m_ProfileButtons.end());
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    m_Steps.PlaceInTabOrder(order.back(), &m_BannerButton);
    setTabOrder(&m_BannerButton, &m_MinButton);
    // Where the chain begins is where the widgets were made, so the window is told its first one.
    m_Keys.front()->setFocus();
}

WebBanner& KeypadWindow::Banner() {
    if (!m_pBanner) {
        m_pBanner = new WebBanner(this, m_nLanguage);
        connect(m_pBanner, &WebBanner::linkChosen, this,
                [this](const WebAddress& address) { m_OpenLink(address); });
    }
    return *m_pBanner;
}

void KeypadWindow::SetWebSite(std::optional<WebAddress> site) {
    m_WebSite = std::move(site);
    m_BannerButton.setEnabled(m_WebSite.has_value());
}

void KeypadWindow::SetConnected(bool connected) {
    m_bConnected = connected;
    m_StatusLine.SetConnected(connected);
}

void KeypadWindow::SetFirmwareVersion(const VersionBytes& version) {
    m_Firmware = version;
    m_StatusLine.SetFirmwareVersion(
        version == VersionBytes{} ? QString() : QString::fromStdU16String(VersionText(version)));
}

void KeypadWindow::SetStep(std::optional<int> step) {
    m_Step = step;
    m_Steps.ShowStep(step.value_or(-1));
}

void KeypadWindow::SetFaces(const KeyFaces& faces) {
    m_Faces = faces;
    for (int key = 0; key < kKeypadKeys; ++key) {
        m_Keys[static_cast<size_t>(key)]->SetFace(faces[static_cast<size_t>(key)]);
    }
}

void KeypadWindow::SetStatusMessage(const QString& message) {
    m_strStatusMessage = message;
    m_StatusLine.SetMessage(message);
}

void KeypadWindow::SetHeldKeysText(const QString& text) {
    m_strHeldKeys = text;
    m_StatusLine.SetHeldKeys(text, !text.isEmpty());
}

void KeypadWindow::SetKeyControlsEnabled(bool enabled) {
    m_bKeyControlsEnabled = enabled;
    m_ProfileList.setEnabled(enabled);
    m_OkButton.setEnabled(enabled);
    for (KeyButton* key : m_Keys) key->setEnabled(enabled);
}

void KeypadWindow::ShowProfiles(const std::vector<std::u16string>& names, int selected) {
    m_ProfileList.clear();
    for (const std::u16string& name : names) {
        m_ProfileList.addItem(QString::fromStdU16String(name));
    }
    m_ProfileList.setCurrentRow(selected);
}

TrayMenuState KeypadWindow::TrayState(bool autorunOn) const {
    TrayMenuState state;
    state.connected = m_bConnected;
    state.numLockSyncOn = NumLockSyncOn(m_Images.edited);
    state.autorunOn = autorunOn;
    state.firmware = m_Firmware;
    state.newerSoftware = m_NewerSoftware;
    state.newerFirmware = m_NewerFirmware;
    return state;
}

void KeypadWindow::BringBack() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void KeypadWindow::Centre() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void KeypadWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap background = m_Pictures.Pixmap(kPictureBackground, devicePixelRatioF());
    if (background.isNull()) {
        painter.fillRect(rect(), kPlainBackground);
    } else {
        painter.drawPixmap(0, 0, background);
    }
}

// The whole background acts as the window's caption.
void KeypadWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    m_DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void KeypadWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_DragOffset && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *m_DragOffset);
    }
}

void KeypadWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_DragOffset.reset();
}

void KeypadWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(tr("&About"), this, &KeypadWindow::aboutRequested);
    menu.addSeparator();
    menu.addAction(tr("&Exit..."), this, &KeypadWindow::exitRequested);
    menu.exec(event->globalPos());
}

// Closing the window is the program's Exit: the window stays until the program ends.
void KeypadWindow::closeEvent(QCloseEvent* event) {
    if (m_bClosingAllowed) {
        event->accept();
        return;
    }
    event->ignore();
    emit exitRequested();
}

// Kept above other programs' windows: raised again whenever one of them becomes the active one.
// Not over the program's own: raised over its question boxes, it would hide the question it
// waits for.
void KeypadWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() &&
        !isMinimized() && !QApplication::activeWindow()) {
        raise();
    }
}

}  // namespace varnel::program
