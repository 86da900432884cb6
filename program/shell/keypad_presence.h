// Which of the keypad's two identities is attached: its application firmware or its boot loader.
// No report is exchanged.
#pragma once

#include "varnel/LumoApi.h"

namespace varnel::program {

enum class KeypadPresence { Absent, Application, BootLoader };

// The application is looked for first.
KeypadPresence FindKeypad(CLumoApi& api);

}  // namespace varnel::program
