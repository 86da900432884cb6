// What the program's shell logs: start-up, the single instance, the tray. Quiet unless asked for,
// e.g. QT_LOGGING_RULES="varnel.shell.info=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)
