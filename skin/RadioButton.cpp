/*
 * Keeps the choice of every radio group in one shared word, g_RadioFlags, with one bit for each
 * button. A click looks up the button's bit and its group's mask, clears the group and sets the
 * bit. The buttons hold no selection of their own, so the one that loses it needs no call.
 */
#include "skin/RadioButton.h"

#include <array>

// At the start bits 5, 7, 9, 19 and 21 are set, which selects 3039, 2009, 3501, 3033 and 3511. The
// groups at bits 11 and 13 start with nothing selected.
uint32_t g_RadioFlags = 0x002802A0;

namespace {

struct RadioGroup
{
    // The group owns count bits from here up. Ranges must not overlap, or a click in one group
    // would clear another's choice.
    int firstBit;
    std::array<int, 7> ids;
    // Shorter id lists are filled up with zeros, and count keeps the search from matching those.
    int count;
};

// clang-format off
constexpr RadioGroup kRadioGroups[] = {
    {0,  {3034, 3035, 3036, 3037, 3038, 3039, 3040}, 7}, // polling rate among seven
    {7,  {2009, 2010}, 2},                              // wheel: lines / page
    {9,  {3501, 3502}, 2},                              // no radio has these ids
    {11, {3240, 3250}, 2},                              // lighting direction
    {13, {2031, 2032, 2033}, 3},                        // macro loop type
    {16, {3030, 3031, 3032, 3033}, 4},                  // polling rate among four
    {20, {3510, 3511}, 2},                              // lift-off distance
};
// clang-format on

} // namespace

// For an unknown id the outputs are left untouched, so callers set them to 0 first.
bool RadioBitOf(int id, uint32_t* bit, uint32_t* groupMask)
{
    for (const RadioGroup& group : kRadioGroups) {
        for (int i = 0; i < group.count; ++i) {
            // For id 2032, firstBit is 13 and i is 1, so the bit is 1 << 14 = 0x4000 and the mask
            // is 7 << 13 = 0xE000.
            if (group.ids[size_t(i)] == id) {
                *bit = 1u << (group.firstBit + i);
                *groupMask = ((1u << group.count) - 1u) << group.firstBit;
                return true;
            }
        }
    }
    return false;
}

CRadioButton::CRadioButton(HWND owner, int id, CRect rect, const QString& caption, BOOL visible, BOOL shown,
                           BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE)
{}

BOOL CRadioButton::LoadNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[0], &m_nFrameWidth, &m_nFrameHeight);
}

BOOL CRadioButton::LoadHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[1], &m_nFrameWidth, &m_nFrameHeight);
}

BOOL CRadioButton::LoadDownImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[2], &m_nFrameWidth, &m_nFrameHeight);
}

bool CRadioButton::IsSelected() const
{
    uint32_t bit = 0, mask = 0;
    return RadioBitOf(m_id, &bit, &mask) && (g_RadioFlags & bit) != 0;
}

void CRadioButton::Draw(CDC* dc, CRect)
{
    DrawStretched(dc, m_pImages[FrameIndex()].get(), m_rect);
}

BOOL CRadioButton::OnMouseMove(UINT, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CRadioButton::OnLButtonDown(UINT, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CRadioButton::OnLButtonUp(UINT, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    ControlState old = m_state;
    if (Contains(x, y)) {
        m_state = STATE_HOVER;
        uint32_t bit = 0, mask = 0;
        if (RadioBitOf(m_id, &bit, &mask)) {
            // Clearing by mask leaves the other groups as they were. This comes before the send,
            // so a receiver that asks IsSelected gets the new choice.
            g_RadioFlags = (g_RadioFlags & ~mask) | bit;
        }
        SendToParent(UINT(m_id), 0, SCE_CLICKED);
        return TRUE; // the selection may have changed the look
    }
    m_state = STATE_NORMAL;
    return m_state != old ? TRUE : FALSE;
}

void CRadioButton::ReleaseImages()
{
    for (SkinImage& image : m_pImages) {
        image.reset();
    }
}
