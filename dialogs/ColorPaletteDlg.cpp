/*
 * Lets the user pick a colour from a picture and stores it in a profile record. The constructor
 * loads the current colour into m_colour, which is the single source for the swatch and the three
 * numbers. A click samples the rendered window and changes only m_colour; the record is written
 * when OK or Enter runs OnOkClicked, so closing leaves it as it was.
 */
#include "dialogs/ColorPaletteDlg.h"

#include "dialogs/DialogControls.h"
#include "platform/Scale.h"
#include "settings/ProfileRecord.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

namespace {

constexpr UINT kPaletteBitmap = 287;
constexpr int kPictureWidth = 500;
constexpr int kPictureHeight = 291;
constexpr int kRedLabel = 2011;
constexpr int kGreenLabel = 2012;
constexpr int kBlueLabel = 2013;
constexpr int kTitleText = 340;        // "Colour"
constexpr COLORREF kGround = 0x0F0F0F; // the picture's ground between the colours
// Lighting modes 3 and 6 share their colours.
constexpr int kSharedModes[] = {3, 6};

int InRange(int index, int count)
{
    // An index out of range falls back to 0, not to the nearest valid one: with 8 stages, 7 stays
    // 7 but 8 becomes 0.
    return index >= 0 && index < count ? index : 0;
}

} // namespace

CColorPaletteDlg::CColorPaletteDlg(ProfileRecord* record, int kind, int firstIndex, int secondIndex, int /*unused*/,
                                   CWnd* parent)
    : CDlgBase(152, parent), m_pRecord(record), m_kind(kind)
{
    m_nWidth = Sc(kPictureWidth);
    m_nHeight = Sc(kPictureHeight);
    // Indexes outside the record's tables are taken as 0, as a stage above 7 always was.
    if (kind == LightingColour) {
        m_first = InRange(firstIndex, LightingSettings::kModeCount);
        m_second = InRange(secondIndex, LightingSettings::kSlotCount);
        if (record != nullptr) {
            m_colour = record->lighting.Lighting1FixedColor[size_t(m_first)][size_t(m_second)];
        }
    } else {
        m_first = InRange(firstIndex, ProfileRecord::kDpiStages);
        m_second = 0;
        // Any other kind starts from black, and OK stores nothing for it.
        if (record != nullptr && kind == StageColour) {
            m_colour = record->DPILevelIndication[size_t(m_first)];
        }
    }
    OnMessage(IDC_SKIN_CLOSE, [this](WPARAM w, LPARAM l) { return OnCloseClicked(w, l); });
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CColorPaletteDlg::~CColorPaletteDlg()
{
    UnregisterOpenDialog();
}

BOOL CColorPaletteDlg::OnInitDialog()
{
    OnInitSecondaryDialog();
    // If the picture cannot be loaded the dialog still opens, and DrawFrame then skips it.
    if (m_palette.LoadBitmap(kPaletteBitmap)) {
        CBitmap background(m_palette.Image(), m_palette.Ratio());
        m_sizeBackground = background.Size();
        SetBackgroundBitmap(&background);
    }
    return TRUE;
}

void CColorPaletteDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    memDC->FillSolidRect(rcClient, m_crFill);
    if (m_pBackgroundDC) {
        memDC->BitBlt(0, 0, std::min(m_sizeBackground.cx, rcClient.Width()),
                      std::min(m_sizeBackground.cy, rcClient.Height()), m_pBackgroundDC.get(), 0, 0, SRCCOPY);
    }
    if (!m_palette.IsNull()) {
        CDC source;
        source.SelectObject(&m_palette);
        // The picture is stretched from its own 500 by 291 pixels to the scaled window size.
        memDC->StretchBlt(0, 0, Sc(kPictureWidth), Sc(kPictureHeight), &source, 0, 0, kPictureWidth, kPictureHeight,
                          SRCCOPY);
        // m_palette outlives this local device context, so it is deselected before the context is
        // destroyed.
        source.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    DrawControls(memDC, rcClient);
    // The swatch is no control but is painted here, last, so that nothing covers it.
    memDC->FillSolidRect(DesignRect(245, 212, 303, 270), m_colour);
}

void CColorPaletteDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    auto add = [this](CControlBase* c) { m_Groups[0].push_back(c); };
    add(MakeDialogTitle(self, IDC_SKIN_TITLE, ox, oy, kPictureWidth, DialogText(kTitleText)));
    add(MakeCloseButton(self, DesignRect(ox, oy, 480, 6, 495, 21)));
    add(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 391, 234, 460, 254), 4));
    const QString tahoma = QStringLiteral("Tahoma");
    add(MakeLabel(self, kRedLabel, DesignRect(ox, oy, 320, 212, 373, 230), kTextGrey, DT_CENTER | DT_SINGLELINE,
                  QString::number(GetRValue(m_colour)), Sc(16), tahoma));
    add(MakeLabel(self, kGreenLabel, DesignRect(ox, oy, 320, 235, 373, 253), kTextGrey, DT_CENTER | DT_SINGLELINE,
                  QString::number(GetGValue(m_colour)), Sc(16), tahoma));
    add(MakeLabel(self, kBlueLabel, DesignRect(ox, oy, 320, 258, 373, 276), kTextGrey, DT_CENTER | DT_SINGLELINE,
                  QString::number(GetBValue(m_colour)), Sc(16), tahoma));
}

void CColorPaletteDlg::ShowColour()
{
    // Red is the lowest byte: 0x0080FF shows as 255, 128, 0.
    const int bytes[] = {GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)};
    const int ids[] = {kRedLabel, kGreenLabel, kBlueLabel};
    for (int i = 0; i < 3; ++i) {
        if (auto* label = static_cast<CStaticText*>(GetControl(ids[i]))) {
            label->SetLabel(QString::number(bytes[i]));
        }
    }
    // Repaints the swatch through DrawFrame; FALSE skips erasing, as the frame covers the window
    // anyway.
    Invalidate(FALSE);
}

void CColorPaletteDlg::OnLButtonDown(UINT flags, CPoint point)
{
    const CRect areaA = DesignRect(18, 26, 222, 270);
    const CRect areaB = DesignRect(244, 26, 473, 190);
    if (areaA.PtInRect(point) || areaB.PtInRect(point)) {
        // The pixel is read from the frame as shown, so the click needs no conversion back to
        // picture coordinates when the window is scaled. The swatch lies outside both areas and
        // cannot be sampled.
        const QImage& frame = RenderFrame();
        // Guards pixelColor against a point outside the rendered image.
        if (frame.valid(point.x, point.y)) {
            // The mask keeps the three colour bytes, so a set high byte cannot make the ground
            // look like a colour. The ground's bytes are all equal, so their order does not
            // matter.
            const COLORREF picked = FromQColor(frame.pixelColor(point.x, point.y)) & 0xFFFFFF;
            if (picked != kGround) {
                m_colour = picked;
                ShowColour();
            }
        }
    }
    CDlgBase::OnLButtonDown(flags, point); // a control is pressed; elsewhere the window moves
}

LRESULT CColorPaletteDlg::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // Without a record the dialog still ends with IDOK, and the caller can read the choice through
    // GetColour.
    if (m_pRecord != nullptr) {
        if (m_kind == LightingColour) {
            // Both modes are written whichever one the dialog was opened for: a colour picked for
            // slot 2 of mode 6 also lands in slot 2 of mode 3.
            for (const int mode : kSharedModes) {
                m_pRecord->lighting.Lighting1FixedColor[size_t(mode)][size_t(m_second)] = m_colour;
            }
        } else if (m_kind == StageColour) {
            m_pRecord->DPILevelIndication[size_t(m_first)] = m_colour;
        }
    }
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CColorPaletteDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_RETURN) {
            OnOkClicked(IDC_SKIN_OK, SCE_CLICKED);
            return TRUE;
        }
        // Esc is swallowed before the base class sees it, so it does not close the dialog.
        if (msg->wParam == VK_ESCAPE) {
            return TRUE;
        }
    }
    return CDlgBase::PreTranslateMessage(msg);
}
