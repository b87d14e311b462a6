#pragma once

#include "skin/DlgBase.h"

struct ProfileRecord;

/// The colour picker: a click into one of the palette picture's two colour areas picks the pixel
/// under it (the picture's dark ground 0x0F0F0F excepted), shown as a swatch and as red, green and
/// blue numbers. OK (or Enter) stores the colour into the record and ends with IDOK; close stores
/// nothing. Kind 0 is a lighting colour (modes 3 and 6 share their colours, slot = second index),
/// kind 1 a DPI stage colour (stage = first index).
class CColorPaletteDlg : public CDlgBase
{
public:
    enum Kind
    {
        LightingColour = 0,
        StageColour = 1,
    };

    CColorPaletteDlg(ProfileRecord* record, int kind, int firstIndex, int secondIndex, int unused = 0,
                     CWnd* parent = nullptr);
    ~CColorPaletteDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    /// Red in the lowest byte.
    COLORREF GetColour() const { return m_colour; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);
    void ShowColour();

    ProfileRecord* m_pRecord;
    int m_kind;
    int m_first;  // lighting mode, or the stage (0 to 7)
    int m_second; // colour slot within the mode
    COLORREF m_colour = 0;
    CBitmap m_palette;
};
