// The program's settings and its data folder, kept away from the user's own.
#include "program_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "data_folder.h"
#include "file_text.h"
#include "profile_folder.h"

namespace varnel::testing {
namespace {

TEST(ProgramSettings, ValuesKeepTheirSectionsAndEntriesAndAreSharedByTwoUsers) {
    TempFolder folder;
    const fs::path ini = folder.Path() / "VARNELKEYPAD.conf";
    {
        program::ProgramSettings settings(ini);
        // A store with no file yet reads as no profile: index -1, with every path and address
        // empty.
        EXPECT_EQ(settings.ProfileIndex(), -1);
        EXPECT_TRUE(settings.ProfileFolder().empty());
        EXPECT_TRUE(settings.UpdateServer().isEmpty());
        EXPECT_TRUE(settings.WebSite().isEmpty());
        // A non-ASCII folder name checks that paths come back unchanged through the store.
        settings.SetProfileFolder("/p/키패드");
        settings.SetLastExport("/e/Varnel.VPD");
        settings.SetProfile(3, u"Work");
        settings.SetMacroFile("/m/VarnelMacro.vmf");
        settings.SetExecuteFile("/usr/bin/VARNELKEYPAD");
        settings.SetUpdateServer(QStringLiteral("https://update.example.com"));
        settings.SetWebSite(QStringLiteral("https://www.example.com/"));
        // Sync flushes the values, and the second object below opens the same file and reads them
        // back.
        ASSERT_TRUE(settings.Sync());
        // The program and varnelctl each hold their own.
        program::ProgramSettings other(ini);
        EXPECT_EQ(other.ProfileIndex(), 3);
        EXPECT_EQ(other.ProfileName(), u"Work");
        EXPECT_EQ(other.ProfileFolder(), fs::path("/p/키패드"));
        EXPECT_EQ(other.LastExport(), fs::path("/e/Varnel.VPD"));
        EXPECT_EQ(other.MacroFile(), fs::path("/m/VarnelMacro.vmf"));
        EXPECT_EQ(other.ExecuteFile(), fs::path("/usr/bin/VARNELKEYPAD"));
        EXPECT_EQ(other.UpdateServer(), QStringLiteral("https://update.example.com"));
        EXPECT_EQ(other.WebSite(), QStringLiteral("https://www.example.com/"));
    }
    // This is read after both objects are gone. Each section and key is searched for as a
    // substring, so neither their order nor the stored values are fixed here.
    const std::string text = FileText(ini);
    for (const char* line :
         {"[Path]", "VarnelProfile=", "VarnelData=", "Macro=", "[Profile]", "Index=3", "Name=Work",
          "[VARNELKEYPAD]", "ExecuteFile=", "[Deployment]", "UpdateServer=", "WebSite="}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(ProgramSettings, RecordingTheExecutableWritesTheStoreOnlyWhenTheProgramMoved) {
    TempFolder folder;
    const fs::path ini = folder.Path() / "VARNELKEYPAD.conf";
    // The store is written by replacing its file, so a write gives the file a new identity.
    const auto identity = [&ini] {
        struct stat status {};
        // A failed stat gives 0, so the check after the first record also proves the file was
        // created.
        return ::stat(ini.c_str(), &status) == 0 ? status.st_ino : ino_t{0};
    };
    ASSERT_TRUE(program::ProgramSettings(ini).RecordExecuteFile("/opt/a/VARNELKEYPAD"));
    const ino_t first = identity();
    ASSERT_NE(first, ino_t{0});

    // Recording the same path again must keep the inode, which shows the file was not replaced.
    ASSERT_TRUE(program::ProgramSettings(ini).RecordExecuteFile("/opt/a/VARNELKEYPAD"));
    EXPECT_EQ(identity(), first) << "the same place again: nothing written";

    // A new path replaces the file and is what a fresh object reads back.
    ASSERT_TRUE(program::ProgramSettings(ini).RecordExecuteFile("/opt/b/VARNELKEYPAD"));
    EXPECT_NE(identity(), first);
    EXPECT_EQ(program::ProgramSettings(ini).ExecuteFile(), fs::path("/opt/b/VARNELKEYPAD"));
}

TEST(ProgramSettings, AnIndexStoredAloneLeavesNoNameOfAnotherProfile) {
    TempFolder folder;
    program::ProgramSettings settings(folder.Path() / "VARNELKEYPAD.conf");
    // SetProfile stores index 1 and the name Work together.
    settings.SetProfile(1, u"Work");
    // Setting only the index clears the stored name, so Work is never read as the name of profile
    // 2.
    settings.SetProfileIndex(2);
    EXPECT_EQ(settings.ProfileIndex(), 2);
    EXPECT_TRUE(settings.ProfileName().empty());
}

TEST(DataFolder, TheDocumentsFolderComesFromTheEnvironmentAndHoldsVarnelWithMacro) {
    TempFolder folder;
    const char* previous = std::getenv("XDG_DOCUMENTS_DIR");
    // The old value is copied, since setenv below may invalidate the pointer getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DOCUMENTS_DIR", folder.Path().c_str(), 1);
    EXPECT_EQ(program::UserDocumentsFolder(), folder.Path());
    // The variable is restored before any ASSERT, so a failing check below cannot leave it changed
    // for later tests.
    previous ? ::setenv("XDG_DOCUMENTS_DIR", saved.c_str(), 1) : ::unsetenv("XDG_DOCUMENTS_DIR");

    ASSERT_TRUE(program::CreateDataFolders(folder.Path()));
    ASSERT_TRUE(program::CreateDataFolders(folder.Path())) << "existing folders are fine";
    EXPECT_EQ(program::DataFolder(folder.Path()), folder.Path() / "Varnel");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Varnel" / "MACRO"));
    PutFile(folder.Path() / "file", {});
    // A base that is a regular file cannot hold the folders, so creation fails.
    EXPECT_FALSE(program::CreateDataFolders(folder.Path() / "file"));
}

}  // namespace
}  // namespace varnel::testing
