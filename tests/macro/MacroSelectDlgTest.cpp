#include "macro/MacroSelectDlg.h"
#include "MacroFixture.h"
#include "skin/EditShowList.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

/// The main window's stand-in: records the picker's result message.
class PickerOwner : public CWnd
{
public:
    PickerOwner()
    {
        CreateEx(WindowKind::Main, nullptr, {0, 0, 200, 200});
        OnMessage(CMacroSelectDlg::kMacroSelectedMessage, [this](WPARAM w, LPARAM l) {
            results.push_back({w, l, g_SelectedMacroLocation});
            return LRESULT(0);
        });
    }
    ~PickerOwner() override { DestroyWindow(); }

    struct Result
    {
        WPARAM wParam;
        LPARAM lParam;
        MacroItemLocation selection;
    };
    std::vector<Result> results;
};

class MacroSelectDlgTest : public MacroFixture
{
protected:
    /// Runs the picker modal; `act` runs inside it.
    INT_PTR Run(const std::function<void(CMacroSelectDlg&)>& act)
    {
        CMacroSelectDlg picker(&owner);
        QTimer::singleShot(0, [&] {
            act(picker);
            if (picker.IsWindowVisible()) {
                picker.EndDialog(-5); // still open: the test's own end
            }
        });
        return picker.DoModal();
    }
    static void ClickRow(CMacroSelectDlg& picker, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const CRect tree = picker.Tree()->GetRect();
        QWindow* w = picker.widget()->windowHandle();
        const QPoint p(tree.left + 40, tree.top + row * 20 + 10);
        QTest::mouseMove(w, p + QPoint(1, 0));
        QTest::mouseMove(w, p);
        QTest::mouseClick(w, button, {}, p);
    }

    PickerOwner owner;
};

} // namespace

TEST_F(MacroSelectDlgTest, OkWithAMacroReportsItAndEndsWithCancel)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    AddMacro(u"burst");
    const INT_PTR result = Run([](CMacroSelectDlg& picker) {
        ClickRow(picker, 1);
        SendMessage(picker.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(owner.results.size(), 1u);
    EXPECT_EQ(owner.results[0].wParam, WPARAM(IDC_SKIN_OK));
    EXPECT_EQ(owner.results[0].lParam, 0);
    EXPECT_EQ(owner.results[0].selection, MacroItemLocation::AtStage0(1));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MacroSelectDlgTest, OkWithoutAMacroWarnsAndStaysOpen)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    for (int row : {-1, 0}) {
        messages.clear();
        bool open = false;
        const INT_PTR result = Run([&](CMacroSelectDlg& picker) {
            if (row >= 0) {
                ClickRow(picker, row);
            }
            SendMessage(picker.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
            open = picker.IsWindowVisible() != FALSE;
        });
        EXPECT_EQ(messages, std::vector<int>{234}) << row;
        EXPECT_TRUE(open) << row;
        EXPECT_EQ(result, -5);
    }
    EXPECT_TRUE(owner.results.empty());
}

TEST_F(MacroSelectDlgTest, ARightClickSelectsAndOpensNoList)
{
    AddMacro(u"a");
    AddMacro(u"b");
    long windows = 0;
    MacroKey* current = nullptr;
    Run([&](CMacroSelectDlg& picker) {
        const auto shown = [] {
            const QWidgetList all = QApplication::topLevelWidgets();
            return std::count_if(all.begin(), all.end(), [](const QWidget* w) { return w->isVisible(); });
        };
        const auto before = shown();
        ClickRow(picker, 1, Qt::RightButton);
        QCoreApplication::sendPostedEvents();
        windows = shown() - before;
        current = picker.CurrentMacro();
    });
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage0(1));
    EXPECT_EQ(current, g_MacroLibrary.stage0[1].macro.get());
    EXPECT_EQ(windows, 0);
}

TEST_F(MacroSelectDlgTest, KeysDoNotCloseItAndEveryOpeningStartsCollapsed)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    g_MacroLibrary.AddMacroInFolder(u"inner", 0);
    g_MacroLibrary.stage0[0].isOpen = 1;
    g_SelectedMacroLocation = MacroItemLocation::AtStage1(0, 0);
    bool open = false;
    Run([&](CMacroSelectDlg& picker) {
        EXPECT_EQ(g_MacroLibrary.stage0[0].isOpen, 0);
        EXPECT_EQ(g_SelectedMacroLocation.stage, -1);
        QTest::keyClick(picker.widget(), Qt::Key_Return);
        QTest::keyClick(picker.widget(), Qt::Key_Escape);
        open = picker.IsWindowVisible() != FALSE;
    });
    EXPECT_TRUE(open);
    // The close button ends it without a word to the owner.
    const INT_PTR result =
        Run([](CMacroSelectDlg& picker) { SendMessage(picker.GetSafeHwnd(), IDC_SKIN_CLOSE, 0, SCE_CLICKED); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(owner.results.empty());
}
