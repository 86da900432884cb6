// What an interrupted transfer meant to write, kept so that the next run can finish it.
//
// The key map is written header last and the macro area magic last, so a keypad unplugged in the
// middle of either holds an invalid area, and the owner's assignments or macros would be gone.
// Before each such transfer starts, the whole of what it is about to write goes into a recovery
// file of the user's (written atomically); the file goes again once the transfer completed. When
// the keypad is next found with that area invalid and the file still there, writing its content
// back leaves the keypad as the interrupted command meant to.
//
// Files: $XDG_STATE_HOME/VARNELKEYPAD (else ~/.local/state/VARNELKEYPAD), "keymap.pending" and
// "macros.pending", each in the keypad backup's checksummed form.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "keymap_image.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

enum class RecoveredArea { KeyMap, MacroArea };

class TransferRecovery {
  public:
    explicit TransferRecovery(std::filesystem::path folder);
    // The user's recovery folder (see above).
    static std::filesystem::path UserFolder();

    // Before a transfer: false when the file could not be written (the transfer must not start,
    // since an interruption could then not be finished).
    bool BeginKeyMap(const KeyMapImage& image);
    bool BeginMacroArea(const std::vector<DeviceMacro>& macros);
    // After a transfer that completed: the file goes.
    void Finish(RecoveredArea area);

    // What an unfinished transfer of the area meant to write; nothing when none is pending or
    // its file is damaged.
    std::optional<KeyMapImage> PendingKeyMap() const;
    std::optional<std::vector<DeviceMacro>> PendingMacroArea() const;
    bool Pending(RecoveredArea area) const;

  private:
    std::filesystem::path FileOf(RecoveredArea area) const;

    std::filesystem::path m_Folder;
};

}  // namespace varnel::program
