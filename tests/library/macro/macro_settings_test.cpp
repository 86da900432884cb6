/*
 * Checks the macro recorder settings kept in a text store under XDG_CONFIG_HOME. The store holds
 * one bracketed section per key and one Name=value line per value. Each test points
 * XDG_CONFIG_HOME at a new temporary folder and restores it afterwards. The tests cover defaults,
 * saving at once on a change, keeping other sections, behaviour when the store cannot be read, and
 * single-bit changes to RecOptions.
 */
#include "macro_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lumo_api_library.h"
#include "recording_host.h"
#include "settings_store.h"

namespace varnel::testing {
namespace {

// Used as the section name in the store.
constexpr char16_t kKeyPath[] = u"SOFTWARE\\VarnelKeypad\\VARNELKEYPAD\\Initialization";

// Each test gets a settings folder of its own.
class MacroSettingsTest : public ::testing::Test {
  protected:
    // mkdtemp fills in the XXXXXX in place and creates the folder. Setting XDG_CONFIG_HOME makes
    // SettingsFilePath() point inside it.
    MacroSettingsTest() {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        m_strPrevious = previous ? previous : "";
        char pattern[] = "/tmp/varnel-settings-XXXXXX";
        m_strFolder = ::mkdtemp(pattern);
        ::setenv("XDG_CONFIG_HOME", m_strFolder.c_str(), 1);
    }
    ~MacroSettingsTest() override {
        ::setenv("XDG_CONFIG_HOME", m_strPrevious.c_str(), 1);
        std::filesystem::remove_all(m_strFolder);
    }

    // Gives an empty string when the file is missing, so find() then reports npos.
    std::string FileText() {
        std::ifstream in(SettingsFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    RecordingHost m_Host;  // virtual screen 2560 x 1440
    CLumoAPILibrary m_Api;
    std::string m_strFolder;
    std::string m_strPrevious;
};

TEST_F(MacroSettingsTest, ANewKeyReadsEveryDefaultAndTheScreenSize) {
    m_Api.SetSettingsKey(kKeyPath);
    EXPECT_EQ(m_Api.GetGameWidth(), 2560u);
    EXPECT_EQ(m_Api.GetGameHeight(), 1440u);
    EXPECT_EQ(m_Api.GetRecordKey(), 122u);
    EXPECT_EQ(m_Api.GetPositionCaptureKey(), 121u);
    EXPECT_EQ(m_Api.GetRecordMouseDistance(), 10u);
    EXPECT_EQ(m_Api.GetRecordEventInterval(), 20u);
    EXPECT_EQ(m_Api.GetDefaultDelay(), 33u);
    // RecOptions 0xB7: bits 0, 1, 2, 4, 5 and 7.
    const uint32_t bits[] = {m_Api.GetRecordOption0(), m_Api.GetRecordOption1(),
                             m_Api.GetRecordOption2(), m_Api.GetRecordOption3(),
                             m_Api.GetRecordOption4(), m_Api.GetRecordOption7(),
                             m_Api.GetRecordOption8()};
    // 0xB7 is binary 10110111, so options 3 and 8 read 0 and the others read 1.
    EXPECT_EQ(std::vector<uint32_t>(std::begin(bits), std::end(bits)),
              (std::vector<uint32_t>{1, 1, 1, 0, 1, 1, 0}));
}

TEST_F(MacroSettingsTest, SavedValuesComeBackAndMissingOnesReadAsDefaults) {
    m_Api.SetSettingsKey(kKeyPath);
    m_Api.SetGameWidth(1024);
    m_Api.SetRecordKey(0x7A);
    m_Api.SetDefaultDelay(250);
    m_Api.SaveSettings();
    EXPECT_NE(FileText().find("[SOFTWARE\\VarnelKeypad\\VARNELKEYPAD\\Initialization]\n"),
              std::string::npos);
    EXPECT_NE(FileText().find("DelayTime=250\n"), std::string::npos);

    // Another program's values in the same key, and a value removed by hand from behind one
    // the process holds.
    m_Api.SetDefaultDelay(1);
    std::string text = FileText();
    // 12 is the length of "DelayTime=1\n". Removing that line makes the loaded value fall back to
    // its default.
    text.replace(text.find("DelayTime=1\n"), 12, "");
    std::ofstream(SettingsFilePath()) << text << "[Other]\nX=1\n";
    m_Api.LoadSettings();
    EXPECT_EQ(m_Api.GetGameWidth(), 1024u);
    EXPECT_EQ(m_Api.GetRecordKey(), 0x7Au);
    EXPECT_EQ(m_Api.GetDefaultDelay(), 33u) << "missing value reads as its default";
    m_Api.SaveSettings();
    EXPECT_NE(FileText().find("[Other]\nX=1\n"), std::string::npos) << "other keys kept";
}

TEST_F(MacroSettingsTest, AChangeIsSavedAtOnceAndTheSameValueWritesNothing) {
    m_Api.SetSettingsKey(kKeyPath);
    // Naming the key creates no file. Only a change does.
    ASSERT_FALSE(std::filesystem::exists(SettingsFilePath())) << "naming the key writes nothing";
    m_Api.SetRecordMouseDistance(99);
    EXPECT_NE(FileText().find("RecMouseDistance=99\n"), std::string::npos) << FileText();
    m_Api.LoadSettings();
    EXPECT_EQ(m_Api.GetRecordMouseDistance(), 99u);

    std::filesystem::remove(SettingsFilePath());
    // The file is removed, and then the same value is set again. No file reappears, which shows
    // that an unchanged value causes no write.
    m_Api.SetRecordMouseDistance(99);
    m_Api.SetRecordOption0(1);  // bit 0 of RecOptions is set already
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

// The process ends as a program does, through exit() and its static destructors: a change made
// before is in the store even when the process dies without them, and a process that only read
// the settings leaves no file behind.
TEST_F(MacroSettingsTest, AProcessThatChangesNothingWritesNothingAtExit) {
    // The child reads values, loads, and writes back the value it read, then exits through exit()
    // so static destructors run. No store file may appear.
    EXPECT_EXIT(
        {
            m_Api.SetSettingsKey(kKeyPath);
            m_Api.GetGameWidth();
            m_Api.LoadSettings();
            m_Api.SetDefaultDelay(m_Api.GetDefaultDelay());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));

    // _Exit skips destructors, so DelayTime=250 can only be in the file because the setter saved
    // it at once.
    EXPECT_EXIT(
        {
            m_Api.SetSettingsKey(kKeyPath);
            m_Api.SetDefaultDelay(250);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_NE(FileText().find("DelayTime=250\n"), std::string::npos) << FileText();
}

TEST_F(MacroSettingsTest, AStoreThatCannotBeReadGivesZeroForEveryValue) {
    // A folder where the file belongs makes both reading and writing fail.
    std::filesystem::create_directories(SettingsFilePath());  // a folder where the file belongs
    m_Api.SetSettingsKey(kKeyPath);
    // The width reads 0 here, not the screen size that a new key gives.
    EXPECT_EQ(m_Api.GetGameWidth(), 0u);
    EXPECT_EQ(m_Api.GetRecordKey(), 0u);
    EXPECT_EQ(m_Api.GetRecordOption0(), 0u);
    m_Api.SaveSettings();  // cannot be written either: nothing happens
    EXPECT_TRUE(std::filesystem::is_directory(SettingsFilePath()));
}

TEST_F(MacroSettingsTest, RecordOptionBitsChangeAloneAndTakeOnlyTheLowestBitOfTheFlag) {
    m_Api.SetSettingsKey(kKeyPath);
    m_Api.SetRecordOption7(0);
    m_Api.SetRecordOption3(2);  // lowest bit 0: clears
    m_Api.SetRecordOption8(3);  // lowest bit 1: sets
    m_Api.SaveSettings();
    // Starting from 0xB7, clearing bit 7 gives 0x37, bit 3 is already clear, and setting bit 8
    // gives 0x137, which is 311.
    EXPECT_NE(FileText().find("RecOptions=311\n"), std::string::npos) << FileText();  // 0x137
    EXPECT_EQ(m_Api.GetRecordOption7(), 0u);
    EXPECT_EQ(m_Api.GetRecordOption8(), 1u);
}

TEST_F(MacroSettingsTest, TheObjectTakesItsScreenSizeFromTheSettingsAtCreation) {
    m_Api.SetSettingsKey(kKeyPath);
    m_Api.SetGameWidth(800);
    m_Api.SetGameHeight(600);
    // A new object reads the width and height saved by the first one while it is being created.
    CLumoAPILibrary later;
    EXPECT_EQ(later.m_wGameWidth, 800);
    EXPECT_EQ(later.m_wGameHeight, 600);
}

}  // namespace
}  // namespace varnel::testing
