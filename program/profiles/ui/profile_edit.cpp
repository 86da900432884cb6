/*
 * Builds the rename dialog and decides when it closes. OK does not accept directly. OnOk calls the
 * rename function and keeps its result for the owner, and the dialog closes as Accepted only on
 * Done. A taken or refused name keeps the dialog open with the text selected for retyping. Any
 * other outcome closes it as rejected.
 */
#include "profile_edit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "window_texts.h"

namespace varnel::program {

namespace {

constexpr int kListRows = 8;
constexpr int kMinimumWidth = 320;

// The outcomes after which the owner is to choose another name.
bool AsksForAnotherName(ProfileOutcome outcome) {
    return outcome == ProfileOutcome::NameTaken || outcome == ProfileOutcome::BadName;
}

}  // namespace

CProfileEdit::CProfileEdit(const std::u16string& name, const std::vector<std::u16string>& profiles,
                           Rename rename, uint16_t language, QWidget* parent)
    : QDialog(parent), m_Rename(std::move(rename)) {
    setWindowTitle(WindowText(kTextRenameProfile, language));
    setAccessibleName(windowTitle());
    setMinimumWidth(kMinimumWidth);

    auto* label = new QLabel(WindowText(kTextNewProfileName, language), this);
    // The buddy lets the label's mnemonic move the focus to the field.
    label->setBuddy(&m_Name);
    m_Name.setText(QString::fromStdU16String(name));
    // Selected so that the first keystroke replaces the old name.
    m_Name.selectAll();
    m_Name.setAccessibleName(WindowText(kTextNewProfileName, language));

    for (const std::u16string& profile : profiles) {
        m_Profiles.addItem(QString::fromStdU16String(profile));
    }
    m_Profiles.setAccessibleName(WindowText(kTextProfiles, language));
    // The list shows the names taken; picking one does not rename.
    m_Profiles.setSelectionMode(QAbstractItemView::NoSelection);
    m_Profiles.setFocusPolicy(Qt::NoFocus);
    // Tall enough for eight rows plus the frame at top and bottom.
    m_Profiles.setMinimumHeight(m_Profiles.sizeHintForRow(0) * kListRows +
                                2 * m_Profiles.frameWidth());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(WindowText(kTextOk, language));
    buttons->button(QDialogButtonBox::Cancel)->setText(WindowText(kTextCancel, language));
    // Routed through OnOk rather than accept, so the rename's outcome decides whether the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &CProfileEdit::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(&m_Name);
    layout->addWidget(&m_Profiles);
    layout->addWidget(buttons);
    m_Name.setFocus();
}

void CProfileEdit::OnOk() {
    // Kept before the check, so Result() reports the last attempt even while the dialog stays
    // open.
    m_Result = m_Rename(m_Name.text().toStdU16String());
    if (AsksForAnotherName(m_Result.outcome)) {
        m_Name.setFocus();
        m_Name.selectAll();
        return;
    }
    if (m_Result.outcome == ProfileOutcome::Done) {
        accept();
    } else {
        reject();  // the same name, or nothing renamed on disk
    }
}

}  // namespace varnel::program
