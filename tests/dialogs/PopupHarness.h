#pragma once

#include "platform/Wnd.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "skin/KeyFunctionResult.h"
#include "skin/WndPopup.h"

#include <QTest>
#include <QWindow>

#include <array>
#include <set>
#include <string>
#include <vector>

/// A message a popup sent its opener; `result` is filled for the messages that carry a pointer.
struct Sent
{
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool hasResult = false;
    KeyFunctionResult result;
};

inline std::string Describe(const Sent& s)
{
    std::string text = std::to_string(s.msg) + " " + std::to_string(s.wParam);
    if (s.hasResult) {
        char codes[32];
        std::snprintf(codes, sizeof codes, " %02X %02X %02X", s.result.type, s.result.param1, s.result.param2);
        return text + " {" + s.result.text.toStdString() + "}" + codes;
    }
    return text + " " + std::to_string(s.lParam);
}

inline std::vector<std::string> Describe(const std::vector<Sent>& log)
{
    std::vector<std::string> out;
    for (const Sent& s : log) {
        out.push_back(Describe(s));
    }
    return out;
}

/// The texts "T<n>" in the language table, so a caption names its entry; scale 1.0; the skins
/// that skingen drew into the build's program folder.
class LanguageFixture
{
public:
    LanguageFixture()
    {
        for (int n = 0; n < kLanguageTextCount; ++n) {
            m_saved[size_t(n)] = g_LanguageText[n];
            g_LanguageText[n] = u"T" + QString::number(n).toStdU16String();
        }
        m_scale = g_DpiScale;
        g_DpiScale = 1.0f;
        m_exeFolder = g_ExeFolder;
        g_ExeFolder = u"" QUELLIX_BIN_DIR "/";
    }
    ~LanguageFixture()
    {
        for (int n = 0; n < kLanguageTextCount; ++n) {
            g_LanguageText[n] = m_saved[size_t(n)];
        }
        g_DpiScale = m_scale;
        g_ExeFolder = m_exeFolder;
    }

private:
    std::array<std::u16string, kLanguageTextCount> m_saved;
    float m_scale = 1.0f;
    std::u16string m_exeFolder;
};

/// The window that opens a popup: records every program message (1024 and up) it is sent.
class PopupOpener : public CWnd
{
public:
    /// `pointerMessages`: the messages whose lParam points to a KeyFunctionResult.
    explicit PopupOpener(std::set<UINT> pointerMessages) : m_pointerMessages(std::move(pointerMessages))
    {
        CreateEx(WindowKind::Dialog, nullptr, {50, 50, 650, 650});
        ShowWindow(SW_SHOW);
    }
    ~PopupOpener() override
    {
        Close();
        DestroyWindow();
    }

    /// Creates the popup at (100, 100) with the result message and wParam given.
    template <class Popup> Popup* Open(Popup* popup, UINT resultMessage, WPARAM wParam)
    {
        Close();
        popup->Create(this, {100, 100, 110, 110}, resultMessage, wParam);
        m_popup = popup;
        log.clear();
        return popup;
    }
    void Close()
    {
        if (m_popup == nullptr) {
            return;
        }
        const HWND h = m_popup->GetSafeHwnd();
        if (IsWindow(h)) {
            PostMessage(h, WM_CLOSE, 0, 0);
            (void)QTest::qWaitFor([h] { return !IsWindow(h); });
        }
        m_popup = nullptr;
    }
    QWindow* PopupWindow() const { return m_popup->widget()->windowHandle(); }

    /// Qt drops a move to where the pointer already is: step next to the point first.
    void MoveTo(CPoint p)
    {
        QTest::mouseMove(PopupWindow(), QPoint(p.x + 1, p.y));
        QTest::mouseMove(PopupWindow(), QPoint(p.x, p.y));
    }
    void Click(CPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(PopupWindow(), button, {}, QPoint(p.x, p.y));
    }
    /// Moves onto the point, forgets what the move sent, clicks; returns what the click sent.
    std::vector<std::string> ClickAt(CPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        MoveTo(p);
        log.clear();
        Click(p, button);
        return Describe(log);
    }

    std::vector<Sent> log;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg >= WM_USER && msg < 2000) {
            Sent s{msg, wParam, lParam, false, {}};
            if (m_pointerMessages.count(msg) != 0 && lParam != 0) {
                s.hasResult = true;
                s.result = *reinterpret_cast<const KeyFunctionResult*>(lParam);
            }
            log.push_back(s);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }

private:
    std::set<UINT> m_pointerMessages;
    CWndPopup* m_popup = nullptr;
};

inline CPoint Centre(const CRect& r)
{
    return r.CenterPoint();
}
