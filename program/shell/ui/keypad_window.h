// The program's only window: a picture of the keypad (760×900, no frame, kept above other
// windows), moved by dragging its background, minimised by its MIN button, with About and Exit
// on its background's context menu. Closing it by any means asks the program to end, which the
// program refuses while a firmware update runs. Assistive tools see a window named VARNELKEYPAD.
//
// The window keeps what the tray menu and the keypad commands read: whether the keypad is
// connected, whether the program is busy, the key map images, the firmware version and the
// newer versions the update checks found. The keys, STEP buttons, status line, profile list and
// the device connection fill it in; the places they take on the picture stay empty until then.
// The web banner at its foot shows the maker's page once the program has it; BANNER opens the
// maker's web site where the deployment names one. Tab goes through the 21 keys in the keypad's
// order first, F1 taking the focus when the window first becomes active, then on to the other
// controls.
#pragma once

#include <QListWidget>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "key_button.h"
#include "key_faces.h"
#include "key_tool_tips.h"
#include "picture_button.h"
#include "picture_cache.h"
#include "profile_commands.h"
#include "program_identity.h"
#include "status_line.h"
#include "step_buttons.h"
#include "tray_menu.h"
#include "user_language.h"
#include "web_address.h"
#include "web_banner.h"
#include "window_buttons.h"
#include "window_texts.h"

namespace varnel::program {

class KeypadWindow final : public QWidget {
    Q_OBJECT

  public:
    // Its words for assistive tools and its tool tips in `language` (GetUiLanguage).
    explicit KeypadWindow(uint16_t language = kLangEnglishUS, QWidget* parent = nullptr);

    bool Connected() const { return m_bConnected; }
    void SetConnected(bool connected);
    // Busy while a firmware update runs or the keypad is in its boot loader: Exit and closing
    // are refused.
    bool Busy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }

    // The key map images; the edited one holds the NumLock sync byte the tray shows. Until a map
    // has been read from the keypad, the edited image is no copy of the keypad's.
    KeyMapImages& Images() { return m_Images; }
    bool MapRead() const { return m_bMapRead; }
    void SetMapRead(bool read) { m_bMapRead = read; }

    const VersionBytes& FirmwareVersion() const { return m_Firmware; }
    // 0.0.0 while unknown: the status line shows none.
    void SetFirmwareVersion(const VersionBytes& version);
    void SetNewerSoftware(std::optional<VersionBytes> version) { m_NewerSoftware = version; }
    void SetNewerFirmware(std::optional<VersionBytes> version) { m_NewerFirmware = version; }

    // The step the keypad is on (0 to 7), unknown until it has been read.
    std::optional<int> Step() const { return m_Step; }
    void SetStep(std::optional<int> step);

    // Whether the 21 keys, the profile list, OK and Macro take input.
    bool KeyControlsEnabled() const { return m_bKeyControlsEnabled; }
    void SetKeyControlsEnabled(bool enabled);

    // The profile list: the profiles' names, `selected` the entry selected (-1 for none).
    void ShowProfiles(const std::vector<std::u16string>& names, int selected);
    QListWidget& ProfileList() { return m_ProfileList; }
    // Open, Add, Delete, Rename, Copy, Save, Export and Reset: disabled until something routes
    // them.
    PictureButton& ProfileButtonOf(ProfileButton which) {
        return *m_ProfileButtons[static_cast<size_t>(which)];
    }

    // What each key shows: caption, style, picture and tool tip.
    using KeyFaces = std::array<KeyFace, kKeypadKeys>;
    const KeyFaces& Faces() const { return m_Faces; }
    void SetFaces(const KeyFaces& faces);

    // The status line's last word on what could not be read or written; empty for none.
    const QString& StatusMessage() const { return m_strStatusMessage; }
    void SetStatusMessage(const QString& message);

    // The live read-out of held keys; empty while nothing is shown.
    const QString& HeldKeysText() const { return m_strHeldKeys; }
    void SetHeldKeysText(const QString& text);

    // What the tray menu shows now; `autorunOn` is read by the caller as the menu opens.
    TrayMenuState TrayState(bool autorunOn) const;

    // The program is ending: from now on the window closes when it is closed (Qt closes every
    // window as the program quits).
    void AllowClosing() { m_bClosingAllowed = true; }

    // Show: restored, shown, raised above every window that is not itself kept on top, active.
    void BringBack();
    // Centred in the work area of the screen it is on.
    void Centre();

    // The web banner, made when first asked for: a window with no banner page to show makes none.
    WebBanner& Banner();
    bool HasBanner() const { return m_pBanner != nullptr; }
    // The maker's web site, which BANNER opens; BANNER is disabled while there is none.
    void SetWebSite(std::optional<WebAddress> site);
    // What opens an address in the desktop's browser (BANNER, links on the banner).
    using LinkOpener = std::function<void(const WebAddress&)>;
    void SetLinkOpener(LinkOpener opener) { m_OpenLink = std::move(opener); }

    KeyButton& Key(int keyIndex) { return *m_Keys[static_cast<size_t>(keyIndex)]; }
    // The window's pictures, which the dialogs it opens draw from too.
    PictureCache& Pictures() { return m_Pictures; }
    KeyToolTips& ToolTips() { return m_ToolTips; }
    StepButtons& Steps() { return m_Steps; }
    StatusLine& Status() { return m_StatusLine; }

  signals:
    // STEP1 (0) to STEP8 (7) clicked; it shows pressed at once.
    void stepChosen(int index);
    // Closing by any means, and Exit on the background's menu; the program decides.
    void exitRequested();
    // OK: the key editing asks about unsaved changes, then the program ends.
    void okChosen();
    void aboutRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void SetTabOrder();

    const uint16_t m_nLanguage;
    bool m_bConnected = false;
    bool m_bBusy = false;
    bool m_bMapRead = false;
    bool m_bClosingAllowed = false;
    bool m_bKeyControlsEnabled = true;
    std::optional<int> m_Step;
    KeyFaces m_Faces;
    QString m_strStatusMessage;
    QString m_strHeldKeys;
    KeyMapImages m_Images;
    VersionBytes m_Firmware{};
    std::optional<VersionBytes> m_NewerSoftware;
    std::optional<VersionBytes> m_NewerFirmware;
    std::optional<WebAddress> m_WebSite;
    LinkOpener m_OpenLink;

    PictureCache m_Pictures;
    KeyToolTips m_ToolTips;
    QPushButton m_MinButton;
    QListWidget m_ProfileList;
    std::array<KeyButton*, kKeypadKeys> m_Keys{};
    StepButtons m_Steps;
    StatusLine m_StatusLine;
    // OK takes input with the keys; Macro's workflow comes with the macro window: disabled until
    // then.
    PictureButton m_OkButton;
    PictureButton m_MacroButton;
    // Open, Add, Delete, Rename, Copy, Save, Export, Reset; shown disabled until their commands
    // are routed (ProfileRouting), so the window never shows an empty place where the owner
    // expects them.
    std::array<PictureButton*, kProfileButtons.size()> m_ProfileButtons{};
    PictureButton m_BannerButton;
    WebBanner* m_pBanner = nullptr;
    // Where a drag by the background grabbed the window, when the window system does not move it
    // itself.
    std::optional<QPoint> m_DragOffset;
};

}  // namespace varnel::program
