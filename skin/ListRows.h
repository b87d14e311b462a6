#pragma once

#include "platform/Scale.h"
#include "skin/ControlBase.h"
#include "skin/SkinMath.h"

// The rows of the macro tree and the step list: 20 units high from the list's top, as many as
// fit (a half row counts), drawn on grey with the selected row filled.

constexpr COLORREF kListBackground = 0x4B4B4B;
constexpr COLORREF kListSelection = 0xDEA035;
/// Units between a row's left edge (where the selection starts) and its text.
constexpr float kRowTextInset = 3;

/// Fills the list with its grey and hands each shown row, `firstRow` + i below `count`, to
/// drawRow(index, rowRect) with `font` selected and white text; the selected row is filled
/// first. A row is the list's width less `leftInset` units on the left and 2 on the right.
template <typename DrawRow>
void DrawListRows(CDC* dc, CFont* font, const CRect& list, float leftInset, int firstRow, int count, int selectedRow,
                  DrawRow&& drawRow)
{
    const float s = g_DpiScale;
    dc->FillSolidRect(list, kListBackground);
    CFont* oldFont = dc->SelectObject(font);
    const COLORREF oldColour = dc->SetTextColor(0xFFFFFF);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int rows = skinmath::ListVisibleRows(list.Height(), s);
    for (int i = 0; i < rows && firstRow + i < count; ++i) {
        const int index = firstRow + i;
        if (index < 0) {
            continue;
        }
        const CRect row{int(float(list.left) + leftInset * s), int(float(list.top) + float(i) * 20 * s),
                        int(float(list.right) - 2 * s), int(float(list.top) + float(i + 1) * 20 * s)};
        if (index == selectedRow) {
            dc->FillSolidRect(row, kListSelection);
        }
        drawRow(index, row);
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}
