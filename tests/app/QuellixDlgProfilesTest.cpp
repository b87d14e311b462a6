// The profile list, the profile tabs and the deferred profile actions on the started window.
#include "HandlerFixture.h"

#include "settings/ConfigFile.h"

#include <QFile>

namespace {

// Exercises the profile list, tabs and context menu, together with the add, delete, import and
// export actions behind them. A menu choice or the add row only starts TIMER_PROFILE_ACTION, and
// the work happens when that timer ticks, so RunAction() sends the choice and then fires it.
// ShowList() sets the shared g_ConfigTable to a known order, count and current profile before a
// test relies on them. Results are read from g_ConfigTable, g_Profiles, the saved files and the
// recorded message boxes. File and name dialogs are replaced by lambdas.
class ProfileHandlerTest : public HandlerTest
{
protected:
    // The list holds record indices in display order, and only the first count of them are shown.
    // The controls are reloaded afterwards because the table is changed behind the dialog's back.
    void ShowList(std::array<int, 5> list, int count, int current)
    {
        for (int i = 0; i < 5; ++i) {
            g_ConfigTable.SetProfileShowList(i, list[size_t(i)]);
        }
        g_ConfigTable.SetProfileShowCount(count);
        g_ConfigTable.SetCurrentProfile(current);
        m_dlg->LoadProfileToControls();
        Settle();
    }

    std::array<int, 5> List() const
    {
        std::array<int, 5> list{};
        for (int i = 0; i < 5; ++i) {
            list[size_t(i)] = g_ConfigTable.GetProfileShowList(i);
        }
        return list;
    }

    /// Chooses a context-menu action for profile `target`, then lets its timer fire.
    void RunAction(uint8_t action, int target)
    {
        KeyFunctionResult choice;
        // The tests use type 0 for import, 1 for export and 3 for delete.
        choice.type = action;
        Send(WM_PROFILE_MENU_SELECTED, WPARAM(IDC_PROFILE_TAB_FIRST + target), reinterpret_cast<LPARAM>(&choice));
        // Choosing an action only starts the 100 ms timer. After the tick the period must be 0, so
        // that the action runs once.
        EXPECT_EQ(m_dlg->TimerPeriod(TIMER_PROFILE_ACTION), 100u);
        Tick(TIMER_PROFILE_ACTION);
        EXPECT_EQ(m_dlg->TimerPeriod(TIMER_PROFILE_ACTION), 0u);
    }

    // Returns the file's raw bytes, or an empty string when it cannot be opened.
    std::string Saved(const std::string& name) const
    {
        QFile f(QString::fromStdString(ConfigPath(name).string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    std::set<DirtyGroup> All() const
    {
        return {DirtyGroup::Buttons,      DirtyGroup::Performance, DirtyGroup::Power,
                DirtyGroup::MotionWakeup, DirtyGroup::Sensor,      DirtyGroup::Pointer};
    }
};

TEST_F(ProfileHandlerTest, SelectingAProfileSendsAllOfIt)
{
    Open();
    // Rows 2 and up are display entries, so row 4 is entry 2, and this order puts record 1 there.
    // A shuffled order shows up any mix of display position and record index.
    ShowList({2, 0, 1, 3, 4}, 3, 0);
    struct Case
    {
        const char* name;
        std::function<void()> select;
        int current;
    };
    const Case cases[] = {
        {"list row 2 is display entry 0", [&] { Send(WM_PROFILE_POPUP_RESULT, SCE_CLICKED, 2); }, 2},
        {"the profile already current", [&] { Send(WM_PROFILE_POPUP_RESULT, SCE_CLICKED, 2); }, 2},
        {"list row 4 is display entry 2", [&] { Send(WM_PROFILE_POPUP_RESULT, SCE_CLICKED, 4); }, 1},
        {"tab 4", [&] { Send(UINT(IDC_PROFILE_TAB_FIRST + 3), 0, SCE_CLICKED); }, 3},
    };
    for (const Case& c : cases) {
        // Settling before each selection means the second case, which picks the current profile
        // again, has to mark all groups and start the apply by itself.
        Settle();
        c.select();
        EXPECT_EQ(g_ConfigTable.CurrentProfileIndex(), c.current) << c.name;
        EXPECT_EQ(m_dlg->Control<CComboButton>(IDC_PROFILE_COMBO)->GetValueText(),
                  QString::fromStdU16String(g_Profiles[size_t(c.current)].pairs[ProfileRecord::ProfileName].value))
            << c.name << ": the panels show it at once";
        EXPECT_EQ(Dirty(), All()) << c.name << ": " << Names(Dirty());
        EXPECT_TRUE(ApplyPending()) << c.name;
    }
}

TEST_F(ProfileHandlerTest, AddRow)
{
    CQuellixDlg& dlg = Open();
    std::vector<std::pair<bool, int>> named;
    // Records each request and answers false, as if the naming had been cancelled.
    dlg.m_dialogs.profileName = [&](bool add, int profile) {
        named.emplace_back(add, profile);
        return false;
    };
    ShowList({0, 1, 2, 3, 4}, 3, 1);
    Send(WM_PROFILE_POPUP_RESULT, SCE_CLICKED, 7);
    EXPECT_EQ(g_ConfigTable.CurrentProfileIndex(), 1) << "the add row selects no profile";
    EXPECT_FALSE(ApplyPending());
    // The name is asked for only when the timer fires. Three profiles are shown, at positions 0 to
    // 2, so the new one is the record at position 3.
    Tick(TIMER_PROFILE_ACTION);
    EXPECT_EQ(named, (std::vector<std::pair<bool, int>>{{true, 3}})) << "the record at display position 3";

    // With all five shown there is no record left to add. A message box appears instead, and the
    // count of naming requests stays at 1.
    ShowList({0, 1, 2, 3, 4}, 5, 1);
    Send(WM_PROFILE_POPUP_RESULT, SCE_CLICKED, 7);
    Tick(TIMER_PROFILE_ACTION);
    EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{150, 145}}));
    EXPECT_EQ(named.size(), 1u);
}

TEST_F(ProfileHandlerTest, Delete)
{
    Open();
    ShowList({0, 1, 2, 3, 4}, 3, 1);
    // The deleted record moves to the end and the count drops from 3 to 2, so records 1 and 2
    // remain shown. The order stays a permutation of all five, which lets a later add find the
    // hidden ones.
    RunAction(3, 0);
    EXPECT_EQ(List(), (std::array<int, 5>{1, 2, 3, 4, 0}));
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 2);
    ConfigTable saved;
    // Parsed into a table of its own, so the check reads what is on disk and not g_ConfigTable.
    ASSERT_TRUE(ParseConfigFile(ConfigPath("config.ini"), saved));
    EXPECT_EQ(saved.GetProfileShowCount(), 2) << "written to config.ini";
    EXPECT_EQ(saved.GetProfileShowList(4), 0);

    RunAction(3, 1);
    EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{150, 152}})) << "the current profile is not deleted";
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 2);

    // Record 4 now stands at position 3, past the two shown entries, so order and count must both
    // stay as they are.
    RunAction(3, 4);
    EXPECT_EQ(List(), (std::array<int, 5>{1, 2, 3, 4, 0})) << "profile 4 is not shown: nothing to delete";
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 2);
}

TEST_F(ProfileHandlerTest, ImportAndExport)
{
    CQuellixDlg& dlg = Open();
    ShowList({0, 1, 2, 3, 4}, 3, 1);
    // Empty at first, which is how the file dialog reports a cancel. The lambda captures it by
    // reference, so later assignments choose the next answer.
    QString chosen;
    std::vector<std::pair<bool, QString>> asked;
    dlg.m_dialogs.profileFile = [&](bool save, const QString& title) {
        asked.emplace_back(save, title);
        return chosen;
    };

    // Export profile 2, changed, to a file; cancelling writes nothing.
    const std::filesystem::path file = m_data.Path() / "shared.psf";
    // Marks profile 2 with values the import can be recognised by, and with two that it must
    // correct: a launch of a missing program and a left button that no longer clicks.
    g_Profiles[2].SetAngleSnap(0);
    g_Profiles[2].keys[3].SetName(u"Launch");
    g_Profiles[2].keys[3].SetUrl(u"/no/such/program");
    g_Profiles[2].keys[3].KeyFunctionCode = {0x60, 0x05, 0x00};
    g_Profiles[2].keys[0].KeyFunctionCode = {0x10, 0x02, 0x00}; // no left click left
    RunAction(1, 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    chosen = QString::fromStdString(file.string());
    RunAction(1, 2);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(asked.back(), std::make_pair(true, QStringLiteral("#143")));
    EXPECT_TRUE(boxes.empty());
    // The folder does not exist, so the file cannot be created. The failure has to reach the user
    // as a box.
    chosen = QString::fromStdString((m_data.Path() / "no-such-folder" / "x.psf").string());
    RunAction(1, 2);
    EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{150, 157}})) << "a failed export is told";
    chosen = QString::fromStdString(file.string());

    // Import it into the current profile: it is sent whole, made safe, and saved.
    Settle();
    RunAction(0, 1);
    EXPECT_EQ(asked.back(), std::make_pair(false, QStringLiteral("#142")));
    const ProfileRecord& imported = g_Profiles[1];
    EXPECT_EQ(imported.pairs[ProfileRecord::AngleSnap].value, u"0");
    EXPECT_EQ(imported.keys[3].KeyFunctionCode, (std::array<uint8_t, 3>{0x00, 0x00, 0x00}))
        << "a launch of a program that is not there is disabled";
    EXPECT_TRUE(imported.keys[3].url.empty());
    EXPECT_EQ(imported.keys[0].KeyFunctionCode, (std::array<uint8_t, 3>{0x10, 0x01, 0x00}))
        << "a profile without a left click gets it back";
    // Compares the saved file with the record after its corrections, so saving before correcting
    // would fail here.
    EXPECT_EQ(SavedProfile(1), imported);
    EXPECT_EQ(Dirty(), All());
    EXPECT_TRUE(ApplyPending());

    // A damaged file changes nothing and writes nothing.
    Settle();
    {
        // The inner block destroys f at its end, which flushes and closes the file before the
        // import reads it.
        QFile f(QString::fromStdString(file.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("garbage");
    }
    // A copy, not a reference, because the import could change the record in place. The slot's
    // bytes are kept too, to show that the file was not rewritten.
    const ProfileRecord before = g_Profiles[1];
    const std::string slot = Saved("default1.psf");
    boxes.clear();
    RunAction(0, 1);
    EXPECT_EQ(g_Profiles[1], before);
    EXPECT_EQ(Saved("default1.psf"), slot);
    EXPECT_TRUE(Dirty().empty());
    EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{150, 158}})) << "a damaged file is told";
}

TEST_F(ProfileHandlerTest, AnImportIsCheckedAgainstThisSensorAndTheMacroCaps)
{
    CQuellixDlg& dlg = Open();
    ShowList({0, 1, 2, 3, 4}, 3, 1);
    const std::filesystem::path file = m_data.Path() / "other.psf";
    dlg.m_dialogs.profileFile = [&](bool, const QString&) { return QString::fromStdString(file.string()); };
    const auto defaults = SensorDefaultSteps(g_SensorId);
    ASSERT_TRUE(defaults.has_value());
    const auto steps = uint16_t(DpiStepCount());
    // Keeps steps - 1 below from wrapping round to 65535 when the sensor has no steps.
    ASSERT_GT(steps, 0);

    // Made for a sensor with more steps: two of its steps are past this sensor's last one.
    g_Profiles[2].XYSettingValueX[0] = steps + 80;
    // Valid steps run from 0 to steps - 1, so this is the first one past the end. Only the bad
    // entry is replaced, with the default for the same index; the last valid step, set next, must
    // survive.
    g_Profiles[2].XYSettingValueY[1] = steps;
    g_Profiles[2].XYSettingValueX[2] = steps - 1;
    RunAction(1, 2);
    RunAction(0, 1);
    const ProfileRecord& imported = g_Profiles[1];
    EXPECT_EQ(imported.XYSettingValueX[0], (*defaults)[0]);
    EXPECT_EQ(imported.XYSettingValueY[1], (*defaults)[1]);
    EXPECT_EQ(imported.XYSettingValueX[2], steps - 1) << "a step this sensor has stays";
    EXPECT_EQ(SavedProfile(1), imported);
    EXPECT_TRUE(boxes.empty());

    // A button's macro of 251 steps, or of 126 keys, is refused whole.
    for (const auto& [count, keys] : {std::pair{251, 1}, std::pair{126, 126}}) {
        // Each pair breaks one limit only: 251 steps with a single key and the rest delays, or 126
        // keys in just 126 steps. The loop fills 250 entries, so step 251 exists only in the
        // count.
        Settle();
        boxes.clear();
        g_Profiles[2].keys[4].macro.actionCount = count;
        for (int i = 0; i < 250; ++i) {
            g_Profiles[2].keys[4].macro.actions[size_t(i)] =
                MacroAction::FromBytes(i < keys ? 0x41 : MacroAction::kDelay, 0, 0, 1);
        }
        RunAction(1, 2);
        // Taken after the export and before the import. A refused macro must leave the whole
        // profile as it was, not just that button.
        const ProfileRecord before = g_Profiles[1];
        RunAction(0, 1);
        EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{150, 158}})) << count;
        EXPECT_EQ(g_Profiles[1], before) << count;
    }
}

TEST_F(ProfileHandlerTest, ProfileButtonTogglesItsList)
{
    CQuellixDlg& dlg = Open();
    Send(IDC_PROFILE_BUTTON, 0, SCE_HOVER_MOVE);
    Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
    CWnd* list = PopupSlots::Profile(dlg);
    ASSERT_NE(list, nullptr);

    // A click while the list is open: the list loses the activation first and closes.
    Send(IDC_PROFILE_BUTTON, 0, SCE_HOVER_MOVE);
    // Tells the dialog that its list has closed, as happens before the click itself arrives. The
    // dialog has to remember this, or that click would open the list again at once.
    Send(WM_PROFILE_POPUP_CLOSED, IDC_PROFILE_BUTTON, PK_PROFILE_LIST);
    EXPECT_EQ(PopupSlots::Profile(dlg), nullptr);
    QCoreApplication::sendPostedEvents();
    Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
    EXPECT_EQ(PopupSlots::Profile(dlg), nullptr) << "the same click does not reopen it";

    // A new hover move ends that memory, so the following click opens the list as usual.
    Send(IDC_PROFILE_BUTTON, 0, SCE_HOVER_MOVE);
    Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
    EXPECT_NE(PopupSlots::Profile(dlg), nullptr) << "the next click opens it";

    // A right click on a row opens the context menu beside the button, 25 units lower per row.
    Send(WM_PROFILE_POPUP_RESULT, SCE_RCLICK, 2);
    auto* menu2 = static_cast<CWndPopup*>(PopupSlots::ProfileMenu(dlg));
    ASSERT_NE(menu2, nullptr);
    const int top2 = menu2->GetTop();
    // The menu answers with the id of the tab for the record at display entry 0, since list row 2
    // is entry 0. The same id has to come back in its closed-message.
    EXPECT_EQ(menu2->GetResultWParam(), WPARAM(IDC_PROFILE_TAB_FIRST + g_ConfigTable.ProfileShowListIndex(0)));
    Send(WM_PROFILE_MENU_CLOSED, menu2->GetResultWParam(), PK_PROFILE_MENU); // the pointer went elsewhere
    EXPECT_EQ(PopupSlots::ProfileMenu(dlg), nullptr);
    EXPECT_EQ(PopupSlots::Profile(dlg), nullptr);
    QCoreApplication::sendPostedEvents();
    Send(WM_PROFILE_POPUP_RESULT, SCE_RCLICK, 5);
    auto* menu5 = static_cast<CWndPopup*>(PopupSlots::ProfileMenu(dlg));
    ASSERT_NE(menu5, nullptr);
    // Rows 5 and 2 are three apart, and 3 times 25 gives 75.
    EXPECT_EQ(menu5->GetTop() - top2, 75);
    // The menu's left edge is in screen coordinates, so the button's position has to be converted
    // before the two are compared.
    CPoint left(dlg.GetControl(IDC_PROFILE_BUTTON)->GetRect().left + 225, 0);
    dlg.ClientToScreen(&left);
    EXPECT_EQ(menu5->GetLeft(), left.x);
    QCoreApplication::sendPostedEvents();
}

// Clicks on the button with the pointer held still: no hover move comes between them.
TEST_F(ProfileHandlerTest, ProfileButtonTogglesItsListWithoutPointerMoves)
{
    CQuellixDlg& dlg = Open();
    Send(IDC_PROFILE_BUTTON, 0, SCE_HOVER_MOVE);
    // Two rounds show that the click which only closes the list also clears that memory. Otherwise
    // the first click of the second round would open nothing.
    for (int round = 0; round < 2; ++round) {
        Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
        ASSERT_NE(PopupSlots::Profile(dlg), nullptr) << round << ": the click opens the list";

        Send(WM_PROFILE_POPUP_CLOSED, IDC_PROFILE_BUTTON, PK_PROFILE_LIST); // the click's activation
        QCoreApplication::sendPostedEvents();
        Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
        EXPECT_EQ(PopupSlots::Profile(dlg), nullptr) << round << ": the next click only closes it";
        QCoreApplication::sendPostedEvents();
    }

    // A list still open when the click arrives is closed by it.
    Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
    ASSERT_NE(PopupSlots::Profile(dlg), nullptr);
    // No closed-message came before this click, so the handler has to find the open list itself
    // and close it.
    Send(IDC_PROFILE_BUTTON, 0, SCE_CLICKED);
    EXPECT_EQ(PopupSlots::Profile(dlg), nullptr);
    QCoreApplication::sendPostedEvents();
}

TEST_F(ProfileHandlerTest, MenuChoiceForNoProfileIsIgnored)
{
    CQuellixDlg& dlg = Open();
    KeyFunctionResult choice;
    choice.type = 3;
    // Type 3 would delete a profile. Offsets 7 and -1 lie outside the five profiles, 0 to 4, so
    // the timer must not even start.
    Send(WM_PROFILE_MENU_SELECTED, WPARAM(IDC_PROFILE_TAB_FIRST + 7), reinterpret_cast<LPARAM>(&choice));
    Send(WM_PROFILE_MENU_SELECTED, WPARAM(IDC_PROFILE_TAB_FIRST - 1), reinterpret_cast<LPARAM>(&choice));
    EXPECT_EQ(dlg.TimerPeriod(TIMER_PROFILE_ACTION), 0u);
}

} // namespace
