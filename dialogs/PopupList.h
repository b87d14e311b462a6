#pragma once

#include "dialogs/PopupItem.h"
#include "skin/WndPopup.h"

#include <memory>
#include <vector>

/// The row geometry of one family of lists, in design units.
struct PopupLayout
{
    float rowLeft = 1;
    float rowRight = 161;
    float rowHeight = 22;
    float windowWidth = 162;
};

/// What every popup list adds to the popup base: its rows, the hot row under the pointer, the
/// result it sends by pointer, and the four row images (normal, hot, normal sub-list, hot
/// sub-list) for the lists that draw them.
///
/// The hot row follows the pointer; a release inside it calls OnItemClicked, a release outside it
/// clears it. A list never closes itself.
class CPopupList : public CWndPopup
{
public:
    const std::vector<PopupItem>& Items() const { return m_items; }
    /// Index into Items(), -1 when no row is hot.
    int GetHotItem() const { return m_hotItem; }
    const KeyFunctionResult& GetResult() const { return m_result; }

protected:
    enum RowImage
    {
        ImageNormal,
        ImageHot,
        ImageSubNormal,
        ImageSubHot,
        kRowImageCount
    };

    CPopupList(PopupKind kind, PopupLayout layout);

    /// Loads the four row images from full paths; a file that cannot be loaded draws nothing.
    void LoadRowImages(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

    /// Appends a row, lays out every row again and sizes the window; returns the row count.
    int AddItem(const QString& text, int id, BOOL hasSubList = FALSE);

    /// The shared hot-row tracking; TRUE when the hot row changed.
    BOOL OnMouseMoveItems(int x, int y) override;
    /// The click pattern: a release inside the hot row acts on it (FALSE), outside clears it (TRUE).
    BOOL OnLButtonUpItems(int x, int y) override;

    /// Called when a row becomes hot under the pointer.
    virtual void OnItemHot(const PopupItem& item);
    /// Called for a release inside the hot row.
    virtual void OnItemClicked(const PopupItem& item);

    /// The shared press form: a press that has left the hot row clears it. Never asks for a redraw.
    BOOL ClearHotIfLeft(int x, int y);
    /// True when a row is hot and (x, y) lies inside it.
    bool InHotItem(int x, int y) const;

    /// Draws each row's image from source (0, 0, sourceWidth, 22) stretched onto the row and its
    /// caption centred on one line, white when hot, grey otherwise, in the popup font.
    void DrawImageRows(CDC* dc, float sourceWidth);

    /// Fills the result and sends it (result message, result wParam, pointer to it).
    void SendResult(const QString& text, uint8_t type, uint8_t param1, uint8_t param2);

    std::vector<PopupItem> m_items;
    /// Captions copied from the language table at construction, in row order.
    std::vector<QString> m_captions;
    int m_hotItem = -1;
    KeyFunctionResult m_result;
    SkinImage m_images[kRowImageCount];

private:
    void LayoutItems();

    PopupLayout m_layout;
};

/// The caption colours of every list: hot rows and labels white, the others grey.
constexpr COLORREF kPopupTextHot = 0xFFFFFF;
constexpr COLORREF kPopupTextNormal = 0xB4B4B4;
/// The text format of a centred caption.
constexpr UINT kPopupCentredText = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
/// The text format of a left-aligned caption.
constexpr UINT kPopupLeftText = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;

/// The four row-image paths the openers pass: g_ExeFolder + "skins\menu_nr.png" and its kin.
struct PopupImagePaths
{
    QString normal;
    QString hot;
    QString subNormal;
    QString subHot;
    static PopupImagePaths Standard();
};
