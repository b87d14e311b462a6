#pragma once

#include "settings/MacroKey.h"
#include "skin/ControlBase.h"

#include <memory>

/// The steps of one macro, one row each with an icon (press, release, delay or
/// mouse move) and a text. The owner points it at a macro (or at none) and sets the first
/// row shown.
class CImageShowList : public CControlBase
{
public:
    static constexpr int kId = 2020;
    enum class StepIcon
    {
        Press,
        Release,
        Delay,
        Move,
    };

    CImageShowList(HWND owner, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadImage(const QString& path);      // release icon
    BOOL LoadPressImage(const QString& path); // press icon
    BOOL LoadDelayImage(const QString& path); // delay icon
    BOOL LoadMoveImage(const QString& path);  // mouse-move icon
    int VisibleRows() const;

    /// The text a step is shown with: "500ms", a key name, "Move Left 5" …
    static QString StepText(MacroAction action);
    static StepIcon IconOf(MacroAction action);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    const MacroKey* m_macro = nullptr; // owned by the owner; null shows an empty list
    int m_selectedRow = -1;
    int m_firstRow = 0; // set by the owner
    ControlState m_state = STATE_NORMAL;

private:
    SkinImage m_releaseImage;
    SkinImage m_pressImage;
    SkinImage m_delayImage;
    SkinImage m_moveImage;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
};
