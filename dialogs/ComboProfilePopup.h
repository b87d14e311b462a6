#pragma once

#include "dialogs/PopupList.h"

/// The profile chooser: a header row, the five profiles in display order and an add row.
/// A left click on a profile or the add row sends (result message, SCE_CLICKED, row id); a right
/// click on a profile sends (result message, SCE_RCLICK, row id). Empty profile rows take no click.
class CComboProfilePopup : public CPopupList
{
public:
    static constexpr int kProfileRows = 5;
    static constexpr int kHeaderId = 1;
    static constexpr int kAddId = 7;

    explicit CComboProfilePopup(const QString& headerImage);

    /// The caption of profile place 0 to 4 (row id place + 2); an empty one makes a plain row.
    void SetProfileCaption(int place, const QString& caption);
    QString GetProfileCaption(int place) const;
    /// The row index (0-based position) drawn as the current profile: 1 + its display place.
    void SetCurrentRow(int row) { m_currentRow = row; }
    int GetCurrentRow() const { return m_currentRow; }

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    BOOL OnLButtonDownItems(int x, int y) override;
    BOOL OnRButtonUpItems(int x, int y) override;
    void OnItemClicked(const PopupItem& item) override;

private:
    void DrawProfileRow(CDC* dc, const PopupItem& item, int index);

    QString m_profileCaptions[kProfileRows];
    int m_currentRow = 1;
    SkinImage m_header;
};
