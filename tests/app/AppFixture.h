/*
 * Starts the main window inside a test with its clock, mouse backend, desktop and tray replaced by
 * objects the test can steer and read. The constructor writes the language files and resets the
 * globals, Start plugs the mice and hands the services to a new window, and the test then sends
 * messages and looks at the recorded calls. The destructor closes the window and the remaining
 * dialogs before it clears the folders' globals. A start mode has to be written before Start is
 * called.
 */
#pragma once

#include "app/AppServices.h"
#include "app/Messages.h"
#include "app/OSDDialog.h"
#include "app/QuellixDlg.h"
#include "device/ApplyStep.h"
#include "device/DeviceEvents.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/hid/Clock.h"
#include "device/hid/SimulatedBackend.h"
#include "settings/ConfigFile.h"
#include "settings/ConfigTable.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileRecord.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"
#include "skin/AttentionDlg.h"
#include "skin/DlgBase.h"

#include "../settings/TempFolder.h"
#include "RectPrinter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

/// The config folder and its files read-only while it lives: the files' mode bits stop a save
/// of root too, whom the folder's would not.
class ReadOnlyConfig
{
public:
    // Create it once the files exist: only those present now lose their write bit. The folder must
    // exist, as the directory walk throws otherwise.
    explicit ReadOnlyConfig(std::filesystem::path folder) : m_folder(std::move(folder)) { Set(false); }
    ~ReadOnlyConfig() { Set(true); }

private:
    // Mode 0555 still lets the folder be listed and entered, so the destructor can walk it again
    // and give the bits back. The modes written are fixed ones, not those found before, and the
    // folder is expected to hold plain files.
    void Set(bool writable) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            ::chmod(entry.path().c_str(), writable ? 0644 : 0444);
        }
        ::chmod(m_folder.c_str(), writable ? 0755 : 0555);
    }
    std::filesystem::path m_folder;
};

/// Records what the window asks of the desktop.
class FakeShell : public DesktopShell
{
public:
    bool OpenUrl(const QString& url) override
    {
        // The address is recorded even when `opens` is false, so a test can check a failed attempt
        // too.
        urls.push_back(url);
        return opens;
    }
    bool OpenMouseSettings() override
    {
        ++mouseSettings;
        return true;
    }
    std::vector<QString> urls;
    bool opens = true; // what OpenUrl answers
    int mouseSettings = 0;
};

/// A notification area that records the icon and its menu.
class FakeTray : public TrayHost
{
public:
    bool IsAvailable() const override { return available; }
    void Add(void*, const QIcon&, const QString& tipText, const QString& showText, const QString& exitText) override
    {
        added = true;
        tip = tipText;
        menu = {showText, exitText};
    }
    void PopupMenu(const QPoint&) override { ++menus; }
    // Tip and menu texts stay after the removal; only `added` tells whether the icon is there.
    void Remove() override { added = false; }

    bool available = true;
    bool added = false;
    QString tip;
    std::vector<QString> menu;
    int menus = 0;
};

/// The program's main window started the way the program starts it, over a fresh data folder, a
/// program folder whose language text n reads "#n", a 1920 x 1050 screen and the simulated
/// mouse in virtual time (the kinds a test plugs). Device events arrive through Qt's queue.
class AppTest : public ::testing::Test
{
protected:
    AppTest()
    {
        WriteLanguageFiles();
        // These globals outlive a single test, so each one sets them again before its window
        // exists.
        g_DpiScale = 1.0f;
        g_DeviceConnected = false;
        g_FirmwareUpdating = false;
        g_ConnectionState = 0;
    }

    ~AppTest() override
    {
        // The window goes while its object is still alive. A test that never called Start has a
        // null m_dlg here.
        if (m_dlg && m_dlg->GetSafeHwnd() != nullptr) {
            m_dlg->DestroyWindow();
        }
        m_dlg.reset();
        CloseAllDialogs();
        // Objects given to deleteLater are deleted now, while the fakes and the temporary folders,
        // which are members, still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_DpiScale = 1.0f;
        g_ExeFolder.clear();
        g_DataFolder.clear();
    }

    /// config.ini with `NeedPassword` = mode, before the start.
    void WriteStartMode(int mode)
    {
        // The whole default table is written with one value changed. A failed ASSERT leaves this
        // function only; the calling test goes on.
        ConfigTable table;
        table.InitConfigDefaults(DataFolder());
        table.pairs[ConfigTable::NeedPassword].value = ToDecimal(mode);
        std::filesystem::create_directories(m_data.Path() / "config");
        ASSERT_TRUE(WriteConfigTable(table, m_data.Path() / "config" / "config.ini"));
    }

    /// `screen` and `origin`: the work area of the screen the program starts on.
    CQuellixDlg& Start(std::initializer_list<ConnectionKind> kinds, QSize screen = {1920, 1050}, QPoint origin = {})
    {
        // The mice are plugged before the window is created; an empty list starts the program
        // without one.
        for (ConnectionKind kind : kinds) {
            firmware->Plug(kind);
        }
        AppServices services;
        services.clock = clock;
        services.backend = backend;
        services.shell = shell;
        services.tray = tray;
        services.programFolder = QString::fromStdString(m_program.Path().string());
        services.dataFolder = QString::fromStdString(m_data.Path().string());
        services.screenSize = screen;
        services.screenOrigin = origin;
        // The answer is read at the time of the call, so a test may change confirmAnswer after
        // Start.
        services.confirmFactoryReset = [this] {
            ++confirmations;
            return confirmAnswer;
        };
        services.quit = [this] { ++quits; };
        m_dlg = std::make_unique<CQuellixDlg>();
        m_dlg->SetServices(services);
        // EXPECT rather than ASSERT, which needs a void function; the reference is returned even
        // after a failed creation.
        EXPECT_TRUE(m_dlg->Create(CQuellixDlg::kTemplateId));
        return *m_dlg;
    }

    // The limit is in real milliseconds, not in the virtual clock's time; Qt events are processed
    // while it waits.
    bool WaitFor(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(m_dlg->GetSafeHwnd(), msg, w, l); }
    // The notice goes straight to the window with the control's id as the message number; no
    // pointer event is involved.
    LRESULT Click(int id) { return Send(UINT(id), 0, SCE_CLICKED); }
    LRESULT Tick(UINT_PTR timer) { return Send(WM_TIMER, timer, 0); }

    // Joining an empty name adds the trailing separator: /tmp/x becomes /tmp/x/.
    std::u16string DataFolder() const { return FromUtf8((m_data.Path() / "").string()); }
    std::filesystem::path ConfigPath(const std::string& name) const { return m_data.Path() / "config" / name; }

    /// The open message boxes, in g_OpenDialogs order.
    static std::vector<CAttentionDlg*> OpenBoxes()
    {
        std::vector<CAttentionDlg*> boxes;
        for (HWND h : g_OpenDialogs) {
            // The cast keeps message boxes only; other dialogs in the slots are passed over.
            if (auto* box = dynamic_cast<CAttentionDlg*>(CWnd::FromHandle(h))) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }

    static void CloseAllDialogs()
    {
        // Each round works on a copy, as closing a dialog can change the slots. Three rounds at
        // most keep a dialog that stays open from hanging the test. The stop test reads slot 0
        // alone, so it relies on the slots being filled from the front.
        for (int i = 0; i < 3 && g_OpenDialogs[0] != nullptr; ++i) {
            HWND open[kOpenDialogSlots];
            std::copy(std::begin(g_OpenDialogs), std::end(g_OpenDialogs), std::begin(open));
            for (HWND h : open) {
                if (h != nullptr) {
                    SendMessage(h, WM_CLOSE, 0, 0);
                }
            }
            QTest::qWait(0);
            QCoreApplication::sendPostedEvents();
        }
    }

    /// The profile `index` as its slot file holds it now.
    ProfileRecord SavedProfile(int index) const
    {
        // The record gets the defaults of its index before the file is parsed into it; index 2
        // reads default2.psf.
        ProfileRecord record;
        InitProfileDefaults(record, index);
        EXPECT_TRUE(ParseProfileFile(ConfigPath("default" + std::to_string(index) + ".psf"), record));
        return record;
    }

    // The order of these members matters: the firmware is built from the clock and the backend
    // from the firmware, and members are initialised in the order they are declared.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(*clock);
    std::shared_ptr<SimulatedBackend> backend = std::make_shared<SimulatedBackend>(firmware);
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeTray> tray = std::make_shared<FakeTray>();
    bool confirmAnswer = true;
    int confirmations = 0;
    int quits = 0;

    TempFolder m_data;
    TempFolder m_program;
    std::unique_ptr<CQuellixDlg> m_dlg;

private:
    void WriteLanguageFiles()
    {
        CStdioFileEx choice;
        ASSERT_TRUE(choice.Open(m_program.Path() / "LanSetting.ini", CStdioFileEx::kWriteFlags));
        choice.WriteString(u"[ChangeLanguage]\nLanguage=EN\n");
        choice.Close();
        CStdioFileEx texts;
        ASSERT_TRUE(texts.Open(m_program.Path() / "Lan_En.txt", CStdioFileEx::kWriteFlags));
        texts.WriteString(u"[Setting]\n0=English\n");
        // Entry 0 holds the language's name, so the numbered texts begin at 1; n = 13 writes
        // 13=#13.
        for (int n = 1; n < kLanguageTextCount; ++n) {
            texts.WriteString(ToDecimal(n) + u"=#" + ToDecimal(n) + u"\n");
        }
        texts.Close();
    }
};
