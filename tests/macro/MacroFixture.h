#pragma once

#include "../settings/TempFolder.h"
#include "dialogs/DialogMessages.h"
#include "macro/KeyHookFilter.h"
#include "macro/MacroFileDialog.h"
#include "macro/MacroManagerDlg.h"
#include "macro/MacroMessageBox.h"
#include "platform/Scale.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"
#include "settings/TextParse.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

/// A clean run of the macro editor: texts "T<n>", scale 1.0, the skins the build drew, a fresh
/// data folder, an empty library with nothing selected, message boxes and file dialogs answered
/// by the test, and a key clock the test sets.
class MacroFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 0; n < kLanguageTextCount; ++n) {
            m_savedTexts[size_t(n)] = g_LanguageText[n];
            g_LanguageText[n] = u"T" + ToDecimal(n);
        }
        m_savedScale = g_DpiScale;
        g_DpiScale = 1.0f;
        m_savedExe = g_ExeFolder;
        g_ExeFolder = u"" QUELLIX_BIN_DIR "/";
        m_savedData = g_DataFolder;
        std::filesystem::create_directories(m_data.Path() / "config");
        g_DataFolder = FromUtf8((m_data.Path() / "").string());
        g_MacroLibrary.DeleteAll();
        g_MacroLibrary.nextMacroKeyIndex = 1;
        g_ImportMacroLibrary.reset();
        g_SelectedMacroLocation = MacroItemLocation::None();
        for (KeyMapEntry& key : CurrentProfileRecord().keys) {
            m_savedKeys.push_back(key);
        }
        SetMacroMessageBoxForTest([this](int text) {
            messages.push_back(text);
            return messageAnswer;
        });
        CMacroFileDialog::SetAnswerForTest([this](const MacroFileRequest& request) {
            fileRequests.push_back(request);
            return nextPath;
        });
        CKeyHookFilter::SetClockForTest([this] { return clockMs; });
    }

    void TearDown() override
    {
        m_dlg.reset();
        QCoreApplication::sendPostedEvents();
        SetMacroMessageBoxForTest(nullptr);
        CMacroFileDialog::SetAnswerForTest(nullptr);
        CKeyHookFilter::SetClockForTest(nullptr);
        for (size_t k = 0; k < m_savedKeys.size(); ++k) {
            CurrentProfileRecord().keys[k] = m_savedKeys[k];
        }
        g_MacroLibrary.DeleteAll();
        g_ImportMacroLibrary.reset();
        g_SelectedMacroLocation = MacroItemLocation::None();
        for (int n = 0; n < kLanguageTextCount; ++n) {
            g_LanguageText[n] = m_savedTexts[size_t(n)];
        }
        g_DpiScale = m_savedScale;
        g_ExeFolder = m_savedExe;
        g_DataFolder = m_savedData;
    }

    /// The manager, open (modeless) with its controls made.
    CMacroManagerDlg& OpenManager()
    {
        m_dlg = std::make_unique<CMacroManagerDlg>();
        EXPECT_TRUE(m_dlg->Create(152));
        return *m_dlg;
    }

    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(m_dlg->GetSafeHwnd(), msg, w, l); }
    LRESULT Click(int id) { return Send(UINT(id), WPARAM(id), SCE_CLICKED); }

    /// Clicks the tree row (0-based among the rows shown), as the user does.
    void ClickTreeRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const CRect tree = m_dlg->GetControl(CMacroManagerDlg::kTree)->GetRect();
        ClickAt(CPoint(tree.left + 30, tree.top + row * 20 + 10), button);
    }
    void ClickStepRow(int row)
    {
        const CRect steps = m_dlg->GetControl(CMacroManagerDlg::kSteps)->GetRect();
        ClickAt(CPoint(steps.left + 30, steps.top + row * 20 + 10));
    }
    void ClickAt(CPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QWindow* w = m_dlg->widget()->windowHandle();
        QTest::mouseMove(w, QPoint(p.x + 1, p.y));
        QTest::mouseMove(w, QPoint(p.x, p.y));
        QTest::mouseClick(w, button, {}, QPoint(p.x, p.y));
    }

    /// A key event as the hook delivers it, at the time given.
    void KeyEvent(Qt::Key key, bool release, uint32_t atMs)
    {
        clockMs = atMs;
        QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_dlg->widget(), &event);
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
    }

    /// Runs `act` on the first dialog of type T that opens (inside its modal loop). The watch
    /// ends then, or when the test deletes the timer returned.
    template <class T> QTimer* OnNextDialog(std::function<void(T&)> act)
    {
        auto* timer = new QTimer;
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            for (HWND h : g_OpenDialogs) {
                if (auto* dlg = dynamic_cast<T*>(CWnd::FromHandle(h))) {
                    timer->stop();
                    timer->deleteLater();
                    act(*dlg);
                    return;
                }
            }
        });
        timer->start();
        return timer;
    }

    /// Types `text` into a prompt's edit and presses its OK.
    template <class T> void AnswerPrompt(const QString& text, bool ok = true)
    {
        OnNextDialog<T>([text, ok](T& dlg) {
            dlg.GetSkinEdit()->SetWindowText(text);
            SendMessage(dlg.GetSafeHwnd(), ok ? IDC_SKIN_OK : IDC_SKIN_CANCEL, 0, SCE_CLICKED);
        });
    }

    /// A macro with the given steps, added at the top level; returns its location.
    MacroItemLocation AddMacro(const std::u16string& name, std::vector<MacroAction> steps = {})
    {
        const MacroItemLocation at = g_MacroLibrary.AddMacroAtRoot(name);
        MacroKey& macro = *g_MacroLibrary.ItemAt(at)->macro;
        for (MacroAction step : steps) {
            macro.InsertAction(uint32_t(macro.actionCount), step);
        }
        macro.commandActionNum = uint8_t(macro.CountCommandActions());
        return at;
    }

    std::filesystem::path DataPath(const std::string& name) const { return m_data.Path() / name; }
    std::filesystem::path LibraryFile() const { return m_data.Path() / "config" / "MacroLibraryFile.mlf"; }

    std::vector<int> messages;
    INT_PTR messageAnswer = IDOK;
    std::vector<MacroFileRequest> fileRequests;
    QString nextPath;
    uint32_t clockMs = 0;
    std::unique_ptr<CMacroManagerDlg> m_dlg;

private:
    TempFolder m_data;
    std::array<std::u16string, kLanguageTextCount> m_savedTexts;
    float m_savedScale = 1.0f;
    std::u16string m_savedExe;
    std::u16string m_savedData;
    std::vector<KeyMapEntry> m_savedKeys;
};

inline MacroAction Key(uint8_t code, bool release = false)
{
    return MacroAction::FromBytes(code, release ? 0x80 : 0, 0, 0);
}
inline MacroAction Delay(uint32_t ms)
{
    return MacroAction::FromBytes(3, uint8_t(ms >> 16), uint8_t(ms >> 8), uint8_t(ms));
}

/// The steps of a macro, in order.
inline std::vector<MacroAction> StepsOf(const MacroKey& macro)
{
    return {macro.actions.begin(), macro.actions.begin() + macro.ValidActionCount()};
}

inline void PrintTo(MacroAction action, std::ostream* os)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X", action.Byte(0), action.Byte(1), action.Byte(2),
                  action.Byte(3));
    *os << text;
}
