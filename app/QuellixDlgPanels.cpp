/*
 * Places the main window's tabs, panel headers and controls and paints the window. Each paint
 * first recomputes the layout from the configuration and the open headers, then draws a cached
 * picture of fill, background and panel frames, then the controls, and last the number of the
 * mouse button under the pointer. A click on a header passes through the accordion rule, shows or
 * hides the control groups and reloads the profile into the controls; their new places follow with
 * the next paint. Pictures are loaded on first use and kept.
 */
#include "app/QuellixDlg.h"

#include "app/PanelRules.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "skin/CheckButton.h"
#include "skin/SliderControl.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// OnInitDialog decodes the same picture ahead of time under the number 364, so the two must change
// together.
constexpr UINT kBackgroundBitmap = 364;
// Only the top-left of the frame picture is used, stretched over each frame with its border kept.
constexpr int kFrameSourceWidth = 230;
constexpr int kFrameSourceHeight = 82;
constexpr int kFrameBorder = 6;
constexpr DesignBox kMousePicture = {457, 171, 672, 569};

CRect HeaderRect(const DesignPoint& p)
{
    return DesignRect(p.x, p.y, p.x + kHeaderWidth, p.y + kHeaderHeight);
}

} // namespace

// Groups count from 1 and the arrays from 0, so group g is entry g - 1. A header that does not
// exist is reported as missing and closed.
HeaderStates CQuellixDlg::ReadHeaderStates() const
{
    HeaderStates h;
    for (int g = 1; g <= 9; ++g) {
        const auto* header = Control<CCheckButton>(kPanelHeaderIds[g - 1]);
        h.exists[g - 1] = header != nullptr;
        h.checked[g - 1] = header != nullptr && header->IsChecked();
    }
    return h;
}

// Gathers the input, lets ComputePanelLayout decide and then moves the controls. It runs for every
// paint, so changed settings or headers take effect without a separate layout call.
PanelLayout CQuellixDlg::LayoutPanels()
{
    m_nShowCount = g_ConfigTable.GetProfileShowCount();
    PanelLayoutInput in;
    in.originX = float(m_rcClient.left);
    in.originY = float(m_rcClient.top);
    in.headers = ReadHeaderStates();
    in.liftOffOption = g_SensorHasLiftOffOption;
    in.variant3205 = m_bSensor3205Variant != FALSE;
    // A damaged count cannot reach past the five tabs: 9 becomes 5 and -1 becomes 0. m_nShowCount
    // itself keeps the value as read.
    in.showCount = std::clamp(m_nShowCount, 0, 5);
    for (int i = 0; i < 5; ++i) {
        m_anShowList[i] = g_ConfigTable.GetProfileShowList(i);
        in.showList[i] = g_ConfigTable.ProfileShowListIndex(i); // a damaged entry never picks a wrong tab
    }
    const PanelLayout layout = ComputePanelLayout(in);

    for (int n = 0; n < 5; ++n) {
        // Tabs without a box in the layout, and tabs that do not exist, keep their old rectangle.
        if (layout.tabs[n] && GetControl(IDC_PROFILE_TAB_FIRST + n) != nullptr) {
            const DesignBox& b = *layout.tabs[n];
            GetControl(IDC_PROFILE_TAB_FIRST + n)->SetRect(DesignRect(b.left, b.top, b.right, b.bottom));
        }
    }
    if (CControlBase* add = GetControl(IDC_ADD_PROFILE)) {
        const DesignBox& b = layout.addButton;
        add->SetRect(DesignRect(b.left, b.top, b.right, b.bottom));
    }

    // Pairs each placement with its header and with the panel origin that moves along. The DPI,
    // debounce, pairing and firmware headers are not placed through this list.
    const std::pair<const HeaderPlacement&, std::pair<int, DesignPoint*>> headers[] = {
        {layout.lighting, {IDC_HEADER_LIGHTING, &m_ptLightingPanel}},
        {layout.polling, {IDC_HEADER_POLLING, &m_ptPollingPanel}},
        {layout.liftOff, {IDC_HEADER_LIFT_OFF, &m_ptLiftOffPanel}},
        {layout.pointer, {IDC_HEADER_POINTER, &m_ptPointerPanel}},
        {layout.sensor, {IDC_HEADER_SENSOR, &m_ptSensorPanel}},
    };
    for (const auto& [placement, target] : headers) {
        if (!placement.placed) {
            continue;
        }
        // The control is not tested for null, so the layout may only place headers that exist; the
        // exists flags from ReadHeaderStates tell it which ones do.
        GetControl(target.first)->SetRect(HeaderRect(placement.header));
        *target.second = placement.Origin();
    }
    if (layout.hideLiftOffHeader) {
        SetShowIfPresent(IDC_HEADER_LIFT_OFF, FALSE);
    }

    // Comes after the loop above, so each rectangle is worked out with the panel origins already
    // final.
    for (const auto& [control, def] : m_placedControls) {
        control->SetRect(PixelRect(*def));
        if (auto* slider = dynamic_cast<CSliderControl*>(control)) {
            slider->SetPos(slider->m_stepIndex); // the thumb follows its track down
        }
    }
    return layout;
}

// Keeps both the source and the last scaled version, so smooth scaling happens only when the size
// changes. If the picture cannot be loaded the result is a null image, and the next call tries
// again.
const QImage& CQuellixDlg::ScaledBackground(int width, int height)
{
    if (m_background.isNull()) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(kBackgroundBitmap)) {
            m_background = bitmap.Image();
        }
    }
    if (!m_background.isNull() && m_backgroundScaled.size() != QSize(width, height)) {
        // The version drawn for this scale fits as it is; any other is scaled smoothly.
        m_backgroundScaled = m_background.size() == QSize(width, height)
                                 ? m_background
                                 : m_background.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_backgroundScaled;
}

const QImage& CQuellixDlg::ScaledFrame(int width, int height)
{
    if (!m_frameSourceLoaded) {
        // Set before the attempt, so a missing file is looked for once and not at every paint.
        m_frameSourceLoaded = true;
        CBitmap bitmap;
        SIZE size;
        if (LoadBitmapFromFile(SkinPath(QStringLiteral("Frame_Lighting_Setting.bmp")), bitmap, &size)) {
            // The picture may be stored at a higher resolution than its design size. At a ratio of
            // 2 the cut is 460 by 164 pixels instead of 230 by 82.
            const float r = bitmap.Ratio();
            m_frameSource = {bitmap.Image().copy(0, 0, int(std::lround(kFrameSourceWidth * r)),
                                                 int(std::lround(kFrameSourceHeight * r))),
                             r};
        }
    }
    // Each size is stretched once and then kept. Without a source picture the entry stays null,
    // which BaseImage skips.
    QImage& scaled = m_framesScaled[{width, height}];
    if (scaled.isNull() && !m_frameSource.image.isNull() && width > 0 && height > 0) {
        scaled = NineSlice(m_frameSource, kFrameBorder, g_DpiScale, QSize(width, height));
    }
    return scaled;
}

const QImage& CQuellixDlg::BaseImage(const CRect& client, const std::vector<DesignFrame>& frames)
{
    const QSize size(client.Width(), client.Height());
    // Reused as long as size, frames and fill colour are all unchanged. Opening a panel changes
    // the frames, so the picture is drawn again once and then reused.
    if (m_baseImage.size() == size && m_baseFrames == frames && m_baseFill == m_crFill) {
        return m_baseImage;
    }
    m_baseImage = QImage(size, QImage::Format_RGB32);
    m_baseFrames = frames;
    m_baseFill = m_crFill;
    // A new QImage has undefined pixels, so the fill comes first and covers whatever background
    // and frames leave open.
    m_baseImage.fill(ToQColor(m_crFill));
    QPainter painter(&m_baseImage);
    const QImage& background = ScaledBackground(Sc(float(kMainDesignWidth)), Sc(float(kMainDesignHeight)));
    if (!background.isNull()) {
        painter.drawImage(QPoint(0, 0), background);
    }
    for (const DesignFrame& f : frames) {
        const QImage& frame = ScaledFrame(Sc(f.width), Sc(f.height));
        if (!frame.isNull()) {
            painter.drawImage(QPoint(Sc(f.x), Sc(f.y)), frame);
        }
    }
    return m_baseImage;
}

void CQuellixDlg::OnPaint()
{
    // A minimised window has no client area worth drawing.
    if (IsIconic()) {
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFrame(&dc, client);
    static bool painted = false;
    if (!painted) {
        painted = true;
        // The start-up benchmark times the program up to here.
        if (const QString mark = qEnvironmentVariable("QUELLIX_FIRST_PAINT_MARK"); !mark.isEmpty()) {
            // Opening for writing is enough to create the file; it stays empty, and its appearance
            // is the signal.
            QFile(mark).open(QIODevice::WriteOnly);
        }
    }
}

// The layout has to come first: it yields the frames for the base picture and sets the rectangles
// DrawControls works with. Without a painter only the plain fill stands behind the controls.
void CQuellixDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    const PanelLayout layout = LayoutPanels();
    // Fill, background and frames change only with the open panels: one copy per paint.
    const QImage& base = BaseImage(rcClient, layout.frames);
    if (QPainter* painter = memDC->Painter()) {
        painter->drawImage(QPoint(rcClient.left, rcClient.top), base);
    } else {
        memDC->FillSolidRect(rcClient, m_crFill);
    }
    DrawControls(memDC, rcClient);
    DrawButtonNumber(memDC);
}

// Leaves group 0 alone, because the loop starts at 1. It does not touch the headers' checks.
void CQuellixDlg::ShowDefaultPanels()
{
    for (int g = 1; g < kControlGroupCount; ++g) {
        const BOOL visible = g == kGroupDpi || g == kGroupLighting;
        for (CControlBase* c : m_Groups[g]) {
            c->SetVisible(visible);
        }
    }
}

// Lets each group follow its header's check, so the checks must be up to date before the call. A
// group whose header does not exist keeps its visibility.
void CQuellixDlg::ShowPanels()
{
    static constexpr int kOrder[] = {IDC_HEADER_DPI,      IDC_HEADER_LIGHTING, IDC_HEADER_POLLING,
                                     IDC_HEADER_LIFT_OFF, IDC_HEADER_DEBOUNCE, IDC_HEADER_POINTER,
                                     IDC_HEADER_PAIRING,  IDC_HEADER_SENSOR,   IDC_HEADER_FIRMWARE};
    for (int id : kOrder) {
        const auto* header = Control<CCheckButton>(id);
        if (header == nullptr) {
            continue;
        }
        for (CControlBase* c : m_Groups[PanelGroupOfHeader(id)]) {
            c->SetVisible(header->IsChecked());
        }
    }
}

// Works through SetShow, while ShowPanels works through SetVisible, so the open or closed state of
// the panels is left to the headers.
void CQuellixDlg::UpdateLightingPanelVisibility()
{
    static constexpr int kVariantHidden[] = {IDC_RGB_OFF_BAR,         IDC_RGB_OFF_SLIDER,     IDC_RGB_OFF_TEXT,
                                             IDC_MOVE_LIGHTING_CHECK, IDC_MOVE_LIGHTING_TEXT, IDC_MACRO_MANAGER};
    const BOOL shown = m_bSensor3205Variant ? FALSE : TRUE;
    for (int id : kVariantHidden) {
        SetShowIfPresent(id, shown);
    }
    if (auto* header = Control<CCheckButton>(IDC_HEADER_LIGHTING)) {
        if (m_bSensor3205Variant) {
            // ReadHeaderStates looks only at the check, so a hidden header left checked would
            // still count as an open panel.
            header->SetCheck(FALSE);
        }
        header->SetShow(shown);
    }
}

// All nine header handlers below end here and differ only in the id they pass.
LRESULT CQuellixDlg::OnPanelHeader(int headerId, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // The header has toggled itself; the accordion may close others.
    const HeaderStates states = ApplyAccordion(headerId, ReadHeaderStates());
    for (int g = 1; g <= 9; ++g) {
        if (auto* header = Control<CCheckButton>(kPanelHeaderIds[g - 1])) {
            header->SetCheck(states.checked[g - 1] ? TRUE : FALSE);
        }
    }
    // Has to follow the loop above, because ShowPanels reads the checks that the loop has just
    // set.
    ShowPanels();
    LoadProfileToControls();
    return 0;
}

LRESULT CQuellixDlg::OnPanelDpi(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_DPI, lParam);
}

LRESULT CQuellixDlg::OnPanelLighting(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_LIGHTING, lParam);
}

LRESULT CQuellixDlg::OnPanelPolling(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_POLLING, lParam);
}

LRESULT CQuellixDlg::OnPanelLiftOff(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_LIFT_OFF, lParam);
}

LRESULT CQuellixDlg::OnPanelDebounce(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_DEBOUNCE, lParam);
}

LRESULT CQuellixDlg::OnPanelPointer(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_POINTER, lParam);
}

LRESULT CQuellixDlg::OnPanelSensor(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_SENSOR, lParam);
}

LRESULT CQuellixDlg::OnPanelPairing(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_PAIRING, lParam);
}

LRESULT CQuellixDlg::OnPanelFirmware(WPARAM, LPARAM lParam)
{
    return OnPanelHeader(IDC_HEADER_FIRMWARE, lParam);
}

// Only records the number; the picture changes when that part of the window is painted again.
void CQuellixDlg::SetHoverButton(int id)
{
    m_nHoverButton = HoverButtonForId(id);
}

// Redraws only the part with the mouse picture, converted from design units to pixels.
void CQuellixDlg::InvalidateMousePicture()
{
    const CRect r = DesignRect(kMousePicture.left, kMousePicture.top, kMousePicture.right, kMousePicture.bottom);
    InvalidateRect(&r, TRUE);
}

// Loads each picture on first use. The flag is set before loading, so a missing file is tried once
// and gives null from then on. The number counts from 1 and is not checked here; DrawButtonNumber
// rejects values out of range first.
const Gdiplus::Image* CQuellixDlg::NumberPicture(int number)
{
    const int i = number - 1;
    if (!m_numberLoaded[i]) {
        m_numberLoaded[i] = true;
        m_numberPictures[i] = Gdiplus::Image::FromFile(SkinPath(QStringLiteral("mouse\\number%1.png").arg(number)));
    }
    return m_numberPictures[i].get();
}

void CQuellixDlg::DrawButtonNumber(CDC* dc)
{
    if (m_nHoverButton < 1 || m_nHoverButton > int(kButtonNumberPoints.size())) {
        return; // numbers 10 to 14 have no picture
    }
    const Gdiplus::Image* picture = NumberPicture(m_nHoverButton);
    if (picture == nullptr) {
        return;
    }
    const NumberPoint& p = kButtonNumberPoints[m_nHoverButton - 1];
    const float s = g_DpiScale;
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // Position and size both follow the scale: at 0.5, a picture 40 pixels wide is drawn 20 wide.
    graphics.DrawImage(picture, Gdiplus::RectF(float(p.x) * s, float(p.y) * s, float(picture->GetWidth()) * s,
                                               float(picture->GetHeight()) * s));
}

// Ids without a control are skipped, so callers need not test for controls that were not created.
void CQuellixDlg::SetShowIfPresent(int id, BOOL shown)
{
    if (CControlBase* c = GetControl(id)) {
        c->SetShow(shown);
    }
}

void CQuellixDlg::SetVisibleIfPresent(int id, BOOL visible)
{
    if (CControlBase* c = GetControl(id)) {
        c->SetVisible(visible);
    }
}
