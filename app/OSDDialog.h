#pragma once

#include "platform/Wnd.h"

#include <QString>

struct ProfileRecord;

/// The three lines of the on-screen display.
struct OsdTexts
{
    QString stage; // "DPI-3"
    QString value; // "1600"
    QString rate;  // "1000Hz"
    bool operator==(const OsdTexts&) const = default;
};

/// What the display shows for a profile: its current stage (a level above 7 counts as 0), that
/// stage's X DPI (0 for a step the sensor's table lacks) and the polling rate.
OsdTexts MakeOsdTexts(const ProfileRecord& profile);

/// The on-screen display: a small half-transparent window above all others at the bottom right
/// of the work area, showing the DPI stage, its DPI and the polling rate. It never takes the
/// focus or the mouse. The main window owns it and closes it from its timer.
class COSDDialog : public CWnd
{
public:
    static constexpr int kDesignWidth = 180;
    static constexpr int kDesignHeight = 140;
    static constexpr COLORREF kFillColour = RGB(164, 73, 164);

    COSDDialog();
    ~COSDDialog() override;

    /// Creates the window at the bottom-right corner of `workArea` (screen pixels), shown.
    BOOL Create(const CRect& workArea);
    /// Stores the texts and repaints the whole window.
    void SetTexts(const QString& stage, const QString& value, const QString& rate);
    OsdTexts Texts() const { return m_texts; }

protected:
    void OnPaint();

private:
    OsdTexts m_texts;
};
