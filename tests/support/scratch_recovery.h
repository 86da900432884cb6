// Recovery files of the test's own: a TransferRecovery over a fresh temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "transfer_recovery.h"

namespace varnel::testing {

// Owns a temporary folder and a TransferRecovery over it; the folder is removed when the object
// goes.
class ScratchRecovery {
  public:
    // m_Folder is declared before m_Recovery, so the folder exists before the recovery is built
    // over it.
    ScratchRecovery() : m_Folder(MakeFolder()), m_Recovery(m_Folder) {}
    ~ScratchRecovery() {
        std::error_code ec;
        // A failed removal is ignored rather than thrown from the destructor.
        std::filesystem::remove_all(m_Folder, ec);
    }
    program::TransferRecovery& Recovery() { return m_Recovery; }
    const std::filesystem::path& Folder() const { return m_Folder; }

  private:
    static std::filesystem::path MakeFolder() {
        // mkdtemp gives each instance its own folder.
        char pattern[] = "/tmp/varnel-recovery-test-XXXXXX";
        return ::mkdtemp(pattern);
    }

    std::filesystem::path m_Folder;
    program::TransferRecovery m_Recovery;
};

}  // namespace varnel::testing
