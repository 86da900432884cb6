// The desktop's widget style, with one change for the program's own look: the buttons of its
// question and message boxes carry words only. Without a desktop theme (a bare X session) Qt puts
// its own fallback pictures on them, a green tick on OK, which nothing else in the program uses.
#pragma once

#include <QProxyStyle>

namespace varnel::program {

class ProgramStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace varnel::program
