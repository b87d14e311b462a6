// The main window's handlers open the real modal dialogs when no test hook stands in for them;
// closing each one (WM_CLOSE, a cancel) leaves the profile and its file as they were.
#include "HandlerFixture.h"

#include "app/ControlIds.h"
#include "app/Messages.h"

#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace {

// Gives the dialog tests a view of the profile on disk, so that a cancelled dialog can be checked
// against the file as well as the record in memory.
class RealDialogTest : public HandlerTest
{
protected:
    // Returns the raw bytes of the current profile's file, or an empty string if it cannot be
    // opened. A file that is missing before and after therefore counts as unchanged.
    std::string SavedCurrent() const
    {
        const int p = g_ConfigTable.CurrentProfileIndex();
        QFile f(QString::fromStdString(ConfigPath("default" + std::to_string(p) + ".psf").string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
};

TEST_F(RealDialogTest, EachOpensAndCancelsWithoutAChange)
{
    CQuellixDlg& dlg = Open();
    using Hooks = CQuellixDlg::HandlerDialogs;
    struct Case
    {
        const char* name;
        std::function<void(Hooks&)> clearHook;
        std::function<void()> open;
    };
    // Send only gets the opener posted. The dialog's modal loop then runs inside sendPostedEvents,
    // which returns once the dialog is closed.
    const auto sendKeyDialog = [this](UINT request, UINT comboId) {
        Send(request, comboId, 0);
        QCoreApplication::sendPostedEvents(); // the opener is posted
    };
    const std::vector<Case> cases = {
        {"DPI stage colour", [](Hooks& h) { h.colorPalette = nullptr; },
         [&] { Send(UINT(IDC_DPI_COLOUR_FIRST + 1), 0, SCE_CLICKED); }},
        {"lighting colour", [](Hooks& h) { h.colorPalette = nullptr; },
         [&] { Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_DBLCLK); }},
        {"DPI value", [](Hooks& h) { h.dpiValue = nullptr; },
         [&] { Send(UINT(IDC_DPI_BAR_FIRST + 1), 0, SCE_CLICKED); }},
        {"profile rename", [](Hooks& h) { h.profileName = nullptr; },
         [&] {
             // Renaming takes two steps: the menu message stores choice 2 and the timer tick opens
             // the dialog. The tab id is built from the current profile, the one whose record and
             // file are compared.
             KeyFunctionResult choice;
             choice.type = 2;
             Send(WM_PROFILE_MENU_SELECTED, WPARAM(IDC_PROFILE_TAB_FIRST + g_ConfigTable.CurrentProfileIndex()),
                  reinterpret_cast<LPARAM>(&choice));
             Tick(TIMER_PROFILE_ACTION);
         }},
        {"key combination", [](Hooks& h) { h.keyDialog = nullptr; }, [&] { sendKeyDialog(WM_REQUEST_SHORTCUT, 2014); }},
        {"fire key", [](Hooks& h) { h.keyDialog = nullptr; }, [&] { sendKeyDialog(WM_REQUEST_FIRE_KEY, 2014); }},
        {"macro picker", [](Hooks& h) { h.keyDialog = nullptr; }, [&] { sendKeyDialog(WM_REQUEST_MACRO, 2014); }},
        {"quick launch", [](Hooks& h) { h.keyDialog = nullptr; },
         [&] { sendKeyDialog(WM_REQUEST_QUICK_LAUNCH, 2014); }},
        {"macro manager", [](Hooks& h) { h.macroManager = nullptr; }, [&] { Send(IDC_MACRO_MANAGER, 0, SCE_CLICKED); }},
    };
    for (const Case& c : cases) {
        // Each case clears just its own hook; the full set is put back at the end of the loop.
        const Hooks saved = dlg.m_dialogs;
        c.clearHook(dlg.m_dialogs);
        // Lets earlier work finish before the record and file are captured, so it is not taken for
        // an effect of the dialog.
        Settle();
        const ProfileRecord before = Current();
        const std::string file = SavedCurrent();
        // Closes the dialog once its modal loop runs, however late the opener starts it.
        bool seen = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (g_OpenDialogs[0] != nullptr) {
                seen = true;
                CloseAllDialogs();
            }
        });
        // Must run before the opener is called, because that call blocks until something closes
        // the dialog.
        closer.start(5);
        c.open();
        closer.stop();
        // Without this, a handler that opened nothing would pass all the checks below.
        EXPECT_TRUE(seen) << c.name << ": the dialog ran";
        EXPECT_EQ(g_OpenDialogs[0], nullptr) << c.name;
        EXPECT_EQ(Current(), before) << c.name;
        EXPECT_EQ(SavedCurrent(), file) << c.name;
        EXPECT_TRUE(Dirty().empty()) << c.name;
        dlg.m_dialogs = saved;
    }
}

} // namespace

namespace {

TEST_F(RealDialogTest, KeyCombinationTakesAKeyThroughTheProgramsHook)
{
    CQuellixDlg& dlg = Open();
    dlg.m_dialogs.keyDialog = nullptr;
    bool pressed = false;
    QTimer driver;
    // Works from inside the modal loop in two ticks: the first with a dialog open presses and
    // releases the key, the next one presses OK. Earlier ticks find no dialog and return.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        const HWND h = g_OpenDialogs[0];
        if (h == nullptr) {
            return;
        }
        if (!pressed) {
            // A key press as the window system delivers it: to the dialog's widget.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
            QCoreApplication::sendEvent(CWnd::FromHandle(h)->widget(), &press);
            QCoreApplication::sendEvent(CWnd::FromHandle(h)->widget(), &release);
            pressed = true;
            return; // the hook posts its events; OK on the next tick
        }
        // Sent on a later tick, since OK in the same one would close the dialog before the key had
        // reached it.
        SendMessage(h, IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    driver.start(5);
    Send(WM_REQUEST_SHORTCUT, 2014, 0);
    QCoreApplication::sendPostedEvents();
    driver.stop();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(m_dlg->Control<CComboButton>(2014)->GetValueText(), QStringLiteral("Q"));
    // Combo 2014 belongs to keys[1], just as 2016 belongs to keys[3].
    EXPECT_EQ(Current().keys[1].KeyFunctionCode, (std::array<uint8_t, 3>{0x70, 0x00, 0x14}));
    // Unlike a cancel, OK leaves a change waiting to be applied to the mouse.
    EXPECT_TRUE(ApplyPending());
}

} // namespace
