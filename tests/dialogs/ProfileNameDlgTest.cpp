#include "DialogHarness.h"
#include "dialogs/AddProfileDlg.h"
#include "dialogs/EditProfileDlg.h"
#include "settings/ConfigTable.h"
#include "settings/ProfileRecord.h"

#include <gtest/gtest.h>

namespace {

class ProfileNameDlgTest : public ::testing::Test
{
protected:
    ProfileNameDlgTest()
    {
        InitProfileDefaults(record, 3);
        record.pairs[ProfileRecord::ProfileName].SetValue(u"Old name");
        record.DPIOffOnFlagValue = 0x01; // a leftover of a deleted profile
        record.keys[2].KeyFunctionCode = {0x70, 0x01, 0x06};
        g_ConfigTable.SetProfileShowCount(3);
    }
    ~ProfileNameDlgTest() override { g_ConfigTable = savedConfig; }

    void Type(CDlgBase& dlg, const QString& text) { dlg.GetSkinEdit()->SetWindowText(text); }

    LanguageFixture language;
    ConfigTable savedConfig = g_ConfigTable;
    ProfileRecord record;
};

ProfileRecord Defaults(const std::u16string& name)
{
    ProfileRecord expected;
    InitProfileDefaults(expected, 0);
    expected.pairs[ProfileRecord::ProfileName].SetValue(name);
    return expected;
}

} // namespace

TEST_F(ProfileNameDlgTest, AddRefusesAnEmptyNameThenMakesADefaultProfileWithTheName)
{
    CAddProfileDlg dlg(&record);
    MessageBoxAnswerer boxes;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           EXPECT_TRUE(dlg.GetSkinEdit()->GetWindowText().isEmpty());
                           PressKey(dlg, Qt::Key_Return); // empty: refused, stays open
                           EXPECT_TRUE(dlg.IsWindowVisible());
                           PressKey(dlg, Qt::Key_Escape); // does nothing
                           EXPECT_TRUE(dlg.IsWindowVisible());
                           Type(dlg, QStringLiteral("Shooter"));
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(boxes.messages, std::vector<std::string>{"T147"});
    EXPECT_EQ(record, Defaults(u"Shooter"));
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 4);
    EXPECT_EQ(g_ConfigTable.pairs[ConfigTable::ProfileShowCount].value, u"4"); // decimal text
}

TEST_F(ProfileNameDlgTest, ANameOfBlanksIsTakenAndALineBreakNeverReachesIt)
{
    for (const auto& [typed, stored] : {std::pair{QStringLiteral("   "), std::u16string(u"   ")},
                                        std::pair{QStringLiteral("Ga\nme\r"), std::u16string(u"Game")}}) {
        CEditProfileDlg dlg(&record);
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               Type(dlg, typed);
                               PressKey(dlg, Qt::Key_Return);
                           }),
                  IDOK);
        EXPECT_EQ(record.pairs[ProfileRecord::ProfileName].GetValue(), stored);
    }
}

TEST_F(ProfileNameDlgTest, ANameOfNothingButLineBreaksIsRefusedAsEmpty)
{
    CEditProfileDlg dlg(&record);
    MessageBoxAnswerer boxes;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Type(dlg, QStringLiteral("\n"));
                           PressKey(dlg, Qt::Key_Return);
                           ClickControl(dlg, IDC_SKIN_CANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(boxes.messages, std::vector<std::string>{"T147"});
    EXPECT_EQ(record.pairs[ProfileRecord::ProfileName].GetValue(), u"Old name");
}

TEST_F(ProfileNameDlgTest, AddNeverCountsMoreThanFiveShownProfiles)
{
    g_ConfigTable.SetProfileShowCount(7); // a damaged file
    CAddProfileDlg dlg(&record);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Type(dlg, QStringLiteral("Six"));
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 5);
}

TEST_F(ProfileNameDlgTest, EditOpensWithTheNameAndChangesOnlyTheName)
{
    const ProfileRecord before = record;
    {
        CEditProfileDlg dlg(&record);
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               EXPECT_EQ(dlg.GetSkinEdit()->GetWindowText(), "Old name");
                               ClickControl(dlg, IDC_SKIN_OK); // unchanged is still OK
                           }),
                  IDOK);
    }
    EXPECT_EQ(record, before);
    CEditProfileDlg dlg(&record);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           Type(dlg, QStringLiteral("New"));
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    ProfileRecord expected = before;
    expected.pairs[ProfileRecord::ProfileName].SetValue(u"New");
    EXPECT_EQ(record, expected);
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 3);
}

TEST_F(ProfileNameDlgTest, CloseAndCancelChangeNothing)
{
    const ProfileRecord before = record;
    for (const int id : {IDC_SKIN_CLOSE, IDC_SKIN_CANCEL}) {
        CAddProfileDlg add(&record);
        EXPECT_EQ(RunModal(add,
                           [&] {
                               Type(add, QStringLiteral("Typed"));
                               ClickControl(add, id);
                           }),
                  IDCANCEL);
        CEditProfileDlg edit(&record);
        EXPECT_EQ(RunModal(edit,
                           [&] {
                               Type(edit, QStringLiteral("Typed"));
                               ClickControl(edit, id);
                           }),
                  IDCANCEL);
    }
    EXPECT_EQ(record, before);
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 3);
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}
