// CProfileEdit: the rename dialog of the profile list. It shows the profile's name in a field,
// ready to be typed over, above the list of the folder's profiles. OK hands the name to the
// rename the window gives; a name that another profile has (or no profile can have) leaves the
// dialog open, as the rename has told the owner why. Cancel closes it without change.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "profile_commands.h"
#include "user_language.h"

namespace varnel::program {

class CProfileEdit final : public QDialog {
    Q_OBJECT

  public:
    using Rename = std::function<ProfileResult(const std::u16string& newName)>;

    CProfileEdit(const std::u16string& name, const std::vector<std::u16string>& profiles,
                 Rename rename, uint16_t language = kLangEnglishUS, QWidget* parent = nullptr);

    QLineEdit& NameField() { return m_Name; }
    QListWidget& ProfileList() { return m_Profiles; }
    // What the last rename gave; Unchanged until OK was pressed.
    const ProfileResult& Result() const { return m_Result; }

  private:
    void OnOk();

    Rename m_Rename;
    QLineEdit m_Name;
    QListWidget m_Profiles;
    ProfileResult m_Result{ProfileOutcome::Unchanged};
};

}  // namespace varnel::program
