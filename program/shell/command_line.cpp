/*
 * Starts hidden only when the sole argument is exactly "/hide".
 */
#include "command_line.h"

namespace varnel::program {

bool StartsHidden(const QStringList& arguments) {
    return arguments.size() == 1 && arguments.front() == QLatin1String("/hide");
}

}  // namespace varnel::program
