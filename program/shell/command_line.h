// What the program's command line asks for. Only the one argument "/hide", exactly so, starts
// the program out of sight (the run-at-logon entry passes it); anything else is ignored.
#pragma once

#include <QStringList>

namespace varnel::program {

// `arguments` are those after the program's name. Letter case and blanks count: "/HIDE" and
// "/hide " start the window shown.
bool StartsHidden(const QStringList& arguments);

}  // namespace varnel::program
