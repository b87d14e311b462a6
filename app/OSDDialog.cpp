/*
 * Turns a profile into three short lines of text and paints them in a half-transparent tool window
 * in the corner of the work area. The constructor routes WM_PAINT to OnPaint, Create makes and
 * shows the window, and SetTexts replaces the stored lines and asks for a repaint. OnPaint draws
 * only those stored lines, so a changed profile appears once new texts are passed to SetTexts.
 */
#include "app/OSDDialog.h"

#include "platform/Gdi.h"
#include "platform/Scale.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"

#include <QWidget>

#include <array>

OsdTexts MakeOsdTexts(const ProfileRecord& profile)
{
    static const std::array<const char*, 7> kRates = {"125Hz",  "250Hz",  "500Hz", "1000Hz",
                                                      "2000Hz", "4000Hz", "8000Hz"};
    const int level = profile.CurrentDpiLevel();
    OsdTexts texts;
    // Levels count from 0 but the label from 1: level 2 reads "DPI-3".
    texts.stage = QStringLiteral("DPI-%1").arg(level + 1);
    texts.value = QString::number(DpiOfStep(profile.XYSettingValueX[size_t(level)]));
    const uint8_t rate = profile.PollingRateValue[0];
    // An index past the table takes the last entry: a stored 9 reads "8000Hz".
    texts.rate = QString::fromLatin1(kRates[rate < kRates.size() ? rate : kRates.size() - 1]);
    return texts;
}

COSDDialog::COSDDialog()
{
    OnMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        OnPaint();
        return 0;
    });
}

COSDDialog::~COSDDialog()
{
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

BOOL COSDDialog::Create(const CRect& workArea)
{
    const int width = Sc(kDesignWidth);
    const int height = Sc(kDesignHeight);
    const CRect rect(workArea.right - width, workArea.bottom - height, workArea.right, workArea.bottom);
    if (!CreateEx(WindowKind::Tool, nullptr, rect)) {
        return FALSE;
    }
    // Qt hides a widget whose window flags change, so the flags are set before the SetWindowPos
    // call that shows it.
    if (QWidget* w = widget()) {
        w->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        w->setWindowFlag(Qt::WindowTransparentForInput);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->setWindowOpacity(128.0 / 255.0);
    }
    SetWindowPos(HWND_TOPMOST, rect.left, rect.top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return TRUE;
}

void COSDDialog::SetTexts(const QString& stage, const QString& value, const QString& rate)
{
    m_texts = {stage, value, rate};
    Invalidate();
}

void COSDDialog::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, kFillColour);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);

    const QString face = QString::fromStdU16String(g_UiFontName);
    // GDI's character widths (12 and 24 units) have no counterpart: the face's own widths stay.
    CFont small;
    small.CreateFont(Sc(24), face, FW_BOLD);
    CFont large;
    large.CreateFont(Sc(48), face, FW_NORMAL);

    // Each line centred across the window by its width in the font drawn, whatever the face.
    const UINT format = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
    dc.SelectObject(&small);
    dc.DrawText(m_texts.stage, CRect(0, Sc(20), client.right, client.bottom), format);
    dc.SelectObject(&large);
    // Each line starts where the font height above it ends: 20 + 24 = 44, and 44 + 48 = 92 for the
    // rate.
    dc.DrawText(m_texts.value, CRect(0, Sc(44), client.right, client.bottom), format);
    dc.SelectObject(&small);
    dc.DrawText(m_texts.rate, CRect(0, Sc(92), client.right, client.bottom), format);
    // Both fonts are destroyed before dc, which was declared first, so it must let go of them
    // here.
    dc.SelectObject(static_cast<CFont*>(nullptr));
}
