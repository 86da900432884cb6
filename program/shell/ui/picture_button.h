// A button drawn as a picture of the window (MIN, OK, Macro, BANNER, the profile buttons, STEP1
// to STEP8): its released picture, its pressed one while held down or, for a checkable button,
// while checked; faded while disabled. It carries no text, so it is given an accessible name.
#pragma once

#include <QAbstractButton>

#include "user_language.h"
#include "window_buttons.h"
#include "window_texts.h"

namespace varnel::program {

class PictureCache;

class PictureButton final : public QAbstractButton {
    Q_OBJECT

  public:
    // `pictures` outlives the button; the button takes the size of its released picture.
    PictureButton(PictureCache& pictures, int releasedPicture, int pressedPicture,
                  const QString& accessibleName, QWidget* parent = nullptr);
    // One of the window's buttons (window_buttons.h), at its place.
    PictureButton(PictureCache& pictures, const WindowButton& button, QWidget* parent = nullptr,
                  uint16_t language = kLangEnglishUS);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureCache& m_Pictures;
    int m_nReleasedPicture;
    int m_nPressedPicture;
};

}  // namespace varnel::program
