#include "qt_lumo_host.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <cerrno>
#include <memory>
#include <optional>

#include "user_language.h"

namespace varnel::program {

namespace {

constexpr uint32_t kButtonsMask = 0xF;
constexpr uint32_t kIconMask = 0xF0;

QMessageBox::Icon IconOf(uint32_t type) {
    switch (type & kIconMask) {
        case kLumoMbIconError:
            return QMessageBox::Critical;
        case kLumoMbIconQuestion:
            return QMessageBox::Question;
        case kLumoMbIconWarning:
            return QMessageBox::Warning;
        case kLumoMbIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

bool AsksYesNo(uint32_t type) {
    return (type & kButtonsMask) == kLumoMbYesNo;
}

int DefaultAnswer(uint32_t type) {
    return AsksYesNo(type) ? kLumoIdNo : kLumoIdOk;
}

}  // namespace

QtLumoHost::QtLumoHost(const QLocale& locale)
    : m_nLanguage(LanguageOfLocaleName(locale.name().toStdString())) {
    MeasureScreens();
    // Other threads read the size; it is measured here, on the window's thread, as screens change.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &QtLumoHost::MeasureScreens);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &QtLumoHost::MeasureScreens);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &QtLumoHost::MeasureScreens);
    for (QScreen* screen : QGuiApplication::screens()) {
        connect(screen, &QScreen::virtualGeometryChanged, this, &QtLumoHost::MeasureScreens);
    }
}

QtLumoHost::~QtLumoHost() {
    StopAnswering();
}

void QtLumoHost::MeasureScreens() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize size = primary ? primary->virtualSize() : QSize();
    m_nScreenWidth = size.width();
    m_nScreenHeight = size.height();
}

LumoScreenSize QtLumoHost::GetVirtualScreenSize() {
    return {m_nScreenWidth, m_nScreenHeight};
}

uint32_t QtLumoHost::GetAnsiCodePage() {
    return AnsiCodePageForLanguage(m_nLanguage);
}

void QtLumoHost::SetRawInputRegistrar(RawInputRegistrar registrar) {
    m_RawInputRegistrar = std::move(registrar);
}

int QtLumoHost::RegisterRawInputDevices(const LumoRawInputDevice* devices, uint32_t count) {
    return m_RawInputRegistrar ? m_RawInputRegistrar(devices, count) : ENOTSUP;
}

void QtLumoHost::StopAnswering() {
    {
        std::lock_guard guard(m_Mutex);
        m_bAnswering = false;
    }
    m_Answered.notify_all();
}

int QtLumoHost::ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                               uint32_t type) {
    if (QThread::currentThread() == thread()) return Ask(text, caption, type);
    // Another thread asks: the box is shown by the window's thread, and this one waits.
    auto answer = std::make_shared<std::optional<int>>();
    {
        std::lock_guard guard(m_Mutex);
        if (!m_bAnswering) return DefaultAnswer(type);
    }
    QMetaObject::invokeMethod(
        this,
        [this, answer, text, caption, type] {
            const int given = Ask(text, caption, type);
            {
                std::lock_guard guard(m_Mutex);
                *answer = given;
            }
            m_Answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock guard(m_Mutex);
    m_Answered.wait(guard, [&] { return answer->has_value() || !m_bAnswering; });
    return answer->value_or(DefaultAnswer(type));
}

int QtLumoHost::Ask(const std::u16string& text, const std::u16string& caption, uint32_t type) {
    QMessageBox box(
        IconOf(type),
        caption.empty() ? QStringLiteral("VARNELKEYPAD") : QString::fromStdU16String(caption),
        QString::fromStdU16String(text),
        AsksYesNo(type) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // The keypad window stays on top of other windows; a box without an owner must not open
    // behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int button = box.exec();
    if (!AsksYesNo(type)) return kLumoIdOk;
    return button == QMessageBox::Yes ? kLumoIdYes : kLumoIdNo;
}

}  // namespace varnel::program
