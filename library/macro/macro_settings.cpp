/*
 * Holds the macro settings in one process-wide record created on first use, indexed by the numeric
 * value of MacroSetting in step with the name and default table. Values start at their defaults;
 * SetMacroSettingsKey names the store key and reloads every value, and each real change through
 * SetMacroSetting writes all values back at once. The record-option bit helpers read and rewrite
 * RecOptions through SetMacroSetting, so each changed bit is saved too.
 */
#include "macro_settings.h"

#include <array>
#include <mutex>

#include "host.h"
#include "settings_store.h"

namespace varnel {

namespace {

struct SettingInfo {
    const char* name;
    uint32_t defaultValue;
};

// A zero here is never returned as such: MacroSettingDefault asks the host for the screen size
// instead.
constexpr uint32_t kScreenDefault = 0;  // stands for the host's virtual screen size

// Entries must follow the order of MacroSetting, because names and defaults are looked up by the
// enum's numeric value.
constexpr std::array<SettingInfo, kMacroSettingCount> kSettings = {{
    {"MacroOptions", 136},
    {"RecOptions", 0xB7},
    {"EditOptions", 0},
    {"HangulKeyboard", 0},
    {"GameWidth", kScreenDefault},
    {"GameHeight", kScreenDefault},
    {"WindowSX", 100},
    {"WindowSY", 100},
    {"DebugSX", 200},
    {"DebugSY", 200},
    {"StatusSX", 300},
    {"StatusSY", 300},
    {"EventDelay", 33},
    {"KeyMacroRun", 123},
    {"KeyMacroRecord", 122},      // F11
    {"KeyMousePosCapture", 121},  // F10
    {"KeyMacroColorStart", 120},
    {"KeyMacroColorStop", 119},
    {"RecMouseDistance", 10},
    {"RecEventTimeInterval", 20},
    {"DelayTime", 33},
    {"SequenceStart", 1000},
    {"MacroSel", 0},
}};

// The values in memory. A change is written to the store when it is made, so nothing is left to
// write when the process ends: a process that changes nothing never writes the store.
struct SettingsState {
    std::string keyPath;
    std::array<uint32_t, kMacroSettingCount> values{};

    // Building the defaults queries the host for the screen size, so the first call to State needs
    // the host ready.
    SettingsState() {
        for (int i = 0; i < kMacroSettingCount; ++i) {
            values[i] = MacroSettingDefault(static_cast<MacroSetting>(i));
        }
    }

    void Load() {
        const SettingsKeyRead read = ReadSettingsKey(keyPath);
        for (int i = 0; i < kMacroSettingCount; ++i) {
            const auto setting = static_cast<MacroSetting>(i);
            // An unreadable store sets every value to 0, even those whose default is not zero.
            if (read.status == SettingsKeyRead::Status::Unreadable) {
                values[i] = 0;
                continue;
            }
            const auto found = read.values.find(kSettings[i].name);
            // A name missing from a readable store falls back to its default.
            values[i] = found != read.values.end() ? found->second : MacroSettingDefault(setting);
        }
    }

    void Save() const {
        SettingsValues out;
        // Every value is written under its name, not only the one that changed.
        for (int i = 0; i < kMacroSettingCount; ++i) out[kSettings[i].name] = values[i];
        WriteSettingsKey(keyPath, out);
    }
};

SettingsState& State() {
    // A function-local static is built once, on first call, and its construction is thread-safe.
    static SettingsState state;
    return state;
}

size_t Index(MacroSetting setting) {
    return static_cast<size_t>(setting);
}

}  // namespace

const char* MacroSettingName(MacroSetting setting) {
    return kSettings[Index(setting)].name;
}

uint32_t MacroSettingDefault(MacroSetting setting) {
    if (setting == MacroSetting::GameWidth || setting == MacroSetting::GameHeight) {
        const LumoScreenSize screen = Host().GetVirtualScreenSize();
        const int size = setting == MacroSetting::GameWidth ? screen.width : screen.height;
        // A screen size of zero or less gives 0.
        return size > 0 ? static_cast<uint32_t>(size) : 0;
    }
    return kSettings[Index(setting)].defaultValue;
}

uint32_t GetMacroSetting(MacroSetting setting) {
    return State().values[Index(setting)];
}

void SetMacroSetting(MacroSetting setting, uint32_t value) {
    SettingsState& state = State();
    uint32_t& stored = state.values[Index(setting)];
    // Setting the value already held writes nothing, so a process that changes nothing never
    // touches the store.
    if (stored == value) return;
    stored = value;
    state.Save();
}

uint32_t GetRecordOptionBit(int bit) {
    return (GetMacroSetting(MacroSetting::RecOptions) >> bit) & 1;
}

void SetRecordOptionBit(int bit, uint32_t flag) {
    uint32_t options = GetMacroSetting(MacroSetting::RecOptions);
    // Only the flag's low bit counts, and bit must be 0 to 31 for the shift; with RecOptions 0xB7,
    // setting bit 3 gives 0xBF.
    options = (flag & 1) ? options | (1u << bit) : options & ~(1u << bit);
    SetMacroSetting(MacroSetting::RecOptions, options);
}

void SetMacroSettingsKey(const std::string& keyPath) {
    // The key must be named before loading, since Load reads from keyPath and replaces every value
    // in memory.
    State().keyPath = keyPath;
    State().Load();
}

void LoadMacroSettings() {
    State().Load();
}

void SaveMacroSettings() {
    // Writes every value even when none has changed since the last save.
    State().Save();
}

}  // namespace varnel
