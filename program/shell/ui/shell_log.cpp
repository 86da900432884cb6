/*
 * Defines lcShell, whose debug and info messages are off by default.
 */
#include "shell_log.h"

Q_LOGGING_CATEGORY(lcShell, "varnel.shell", QtWarningMsg)
