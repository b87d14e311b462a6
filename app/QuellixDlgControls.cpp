/*
 * Turns the rows of MainControlTable() into the main window's controls. The constructor sizes the
 * window and registers message handlers; CreateControls later works out where the panels start,
 * then takes each row through CreateControl and ConfigureControl into the group the row names.
 * Positions come from PixelRect, which adds a panel origin from OriginOf, so the origins must be
 * set before the first row is built. Rows that belong to a panel are also remembered with their
 * spec in m_placedControls. The panel headers and the two pictures are published through globals,
 * which the destructor clears.
 */
#include "app/QuellixDlg.h"
#include "app/WebLink.h"

#include "platform/Images.h"
#include "platform/Scale.h"
#include "resources/Resources.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "skin/Battery.h"
#include "skin/CheckButton.h"
#include "skin/ColorSelectButton.h"
#include "skin/ColorSelectCheckButton.h"
#include "skin/ComboButton.h"
#include "skin/DPIRadioButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/ImageButton.h"
#include "skin/LinkButton.h"
#include "skin/PowerManageButton.h"
#include "skin/RadioButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"
#include "skin/TabControl.h"
#include "skin/VerticalSliderControl.h"

#include <algorithm>

// Borrowed pointers in the order of kPanelHeaderSlotIds, which must not hold more than nine ids.
// They are null until CreateControls fills them and null again after the window is destroyed, so
// readers have to check.
CCheckButton* g_PanelHeaders[9] = {};
// The first two controls of the frame group, borrowed in the same way as the headers.
CStaticImage* g_MousePictureA = nullptr;
CStaticImage* g_MousePictureB = nullptr;

namespace {

constexpr uint16_t kSensor3395 = 0x3395;
constexpr uint16_t kSensor3205 = 0x3205;

QString Skin(const char* name)
{
    return SkinPath(QString::fromUtf8(name));
}

// The first source that applies wins: a literal, then the web link's caption, then a numbered
// language text. Number 0 means no caption, and it returns before the version suffix, so
// kVersionText has an effect only together with a text number: a text reading Version becomes
// Version:1.1.
QString CaptionOf(const ControlSpec& def)
{
    if (def.literal != nullptr) {
        return QString::fromUtf16(def.literal);
    }
    if (def.flags & kWebLinkText) {
        return WebLinkCaption();
    }
    if (def.text == 0) {
        return {};
    }
    QString text = QString::fromStdU16String(LanguageText(def.text));
    if (def.flags & kVersionText) {
        text += QStringLiteral(":1.1");
    }
    return text;
}

UINT FormatOf(const ControlSpec& def)
{
    return def.flags & kCentred ? DT_CENTER : DT_LEFT;
}

// The colour swatch: the control's pixel rectangle inset by 3 units, in floating point.
CRect SwatchOf(const CRect& r)
{
    // The sum is truncated, not the inset. At a scale of 1.5 the inset is 4.5, so edges at 10 and
    // 50 become 14 and 45.
    const float inset = 3.0f * g_DpiScale;
    return {int(float(r.left) + inset), int(float(r.top) + inset), int(float(r.right) - inset),
            int(float(r.bottom) - inset)};
}

// A bar or vertical slider never gets fewer than one step: an unknown sensor has none.
int SensorSteps()
{
    return std::max(DpiStepCount(), 1);
}

} // namespace

CQuellixDlg::CQuellixDlg(CWnd* parent) : CDlgBase(kTemplateId, parent)
{
    // The size is taken from g_DpiScale once, at construction, so the scale has to be set before
    // the window object is made.
    m_nWidth = int(float(kMainDesignWidth) * g_DpiScale);
    m_nHeight = int(float(kMainDesignHeight) * g_DpiScale);
    InitQuellixResources(); // the background bitmap
    MapPanelHeaders();
    MapControlHandlers();
}

CQuellixDlg::~CQuellixDlg()
{
    // The globals point into this window's groups, which the base deletes.
    for (CCheckButton*& header : g_PanelHeaders) {
        // Only a pointer found in this window's own frame group is cleared, so a global that
        // already refers to another window's control stays as it is. The search covers kGroupFrame
        // alone, which is why the header and picture rows have to stay in that group.
        for (CControlBase* c : m_Groups[kGroupFrame]) {
            if (c == header) {
                header = nullptr;
            }
        }
    }
    for (CStaticImage** picture : {&g_MousePictureA, &g_MousePictureB}) {
        if (std::find(m_Groups[kGroupFrame].begin(), m_Groups[kGroupFrame].end(), *picture) !=
            m_Groups[kGroupFrame].end()) {
            *picture = nullptr;
        }
    }
}

void CQuellixDlg::MapPanelHeaders()
{
    const std::pair<int, LRESULT (CQuellixDlg::*)(WPARAM, LPARAM)> handlers[] = {
        {IDC_HEADER_DPI, &CQuellixDlg::OnPanelDpi},           {IDC_HEADER_LIGHTING, &CQuellixDlg::OnPanelLighting},
        {IDC_HEADER_POLLING, &CQuellixDlg::OnPanelPolling},   {IDC_HEADER_LIFT_OFF, &CQuellixDlg::OnPanelLiftOff},
        {IDC_HEADER_DEBOUNCE, &CQuellixDlg::OnPanelDebounce}, {IDC_HEADER_POINTER, &CQuellixDlg::OnPanelPointer},
        {IDC_HEADER_SENSOR, &CQuellixDlg::OnPanelSensor},     {IDC_HEADER_PAIRING, &CQuellixDlg::OnPanelPairing},
        {IDC_HEADER_FIRMWARE, &CQuellixDlg::OnPanelFirmware},
    };
    for (const auto& [id, handler] : handlers) {
        // The member pointer is captured by value because the local table is gone by the time a
        // message arrives.
        OnMessage(UINT(id), [this, handler](WPARAM w, LPARAM l) { return (this->*handler)(w, l); });
    }
}

DesignPoint CQuellixDlg::OriginOf(PanelOrigin origin) const
{
    switch (origin) {
    case PanelOrigin::Lighting:
        return m_ptLightingPanel;
    case PanelOrigin::Pointer:
        return m_ptPointerPanel;
    case PanelOrigin::Polling:
        return m_ptPollingPanel;
    case PanelOrigin::LiftOff:
        return m_ptLiftOffPanel;
    case PanelOrigin::Sensor:
        return m_ptSensorPanel;
    case PanelOrigin::Client:
        break;
    }
    // Client rows, and any value the switch does not name, are measured from the corner of the
    // client area.
    return {float(m_rcClient.left), float(m_rcClient.top)};
}

// A row's box is relative to its panel's origin. When a panel moves, changing the origin and
// asking for the rectangle again is enough; the row itself stays constant.
CRect CQuellixDlg::PixelRect(const ControlSpec& def) const
{
    const DesignPoint o = OriginOf(def.origin);
    return DesignRect(o.x, o.y, def.box.left, def.box.top, def.box.right, def.box.bottom);
}

void CQuellixDlg::CreateControls(CRect rcClient)
{
    // A second call would append another full set of controls to the groups, so it returns at
    // once, even when it brings a different rectangle.
    if (m_bControlsCreated) {
        return;
    }
    m_bControlsCreated = TRUE;
    m_rcClient = rcClient;
    // The sensor decides this variant, the step counts of the DPI sliders and which rows are
    // visible. The sensor globals therefore have to be set before the first call, as later calls
    // do nothing.
    m_bSensor3205Variant = g_SensorId == kSensor3205;

    // The panels start where the default layout (DPI and lighting open) puts them, so the
    // sliders are created with the horizontal extent the layout keeps.
    PanelLayoutInput in;
    in.originX = float(rcClient.left);
    in.originY = float(rcClient.top);
    in.headers.exists.fill(true);
    // Header entries count from 0 while the panel groups count from 1, hence the minus one.
    in.headers.checked[kGroupDpi - 1] = true;
    in.headers.checked[kGroupLighting - 1] = true;
    in.liftOffOption = true; // places the lift-off panel even when its header stays hidden
    in.variant3205 = m_bSensor3205Variant;
    const PanelLayout start = ComputePanelLayout(in);
    m_ptLightingPanel = start.lighting.Origin();
    m_ptPollingPanel = start.polling.Origin();
    m_ptLiftOffPanel = start.liftOff.Origin();
    m_ptPointerPanel = start.pointer.Origin();
    m_ptSensorPanel = start.sensor.Origin();

    for (const ControlSpec& def : MainControlTable()) {
        CControlBase* control = CreateControl(def);
        m_Groups[def.group].push_back(control);
        ConfigureControl(control, def);
        if (def.origin != PanelOrigin::Client) {
            // The row's address is kept, not a copy, so the table has to live as long as
            // m_placedControls is used.
            m_placedControls.emplace_back(control, &def);
        }
    }

    for (size_t slot = 0; slot < kPanelHeaderSlotIds.size(); ++slot) {
        g_PanelHeaders[slot] = Control<CCheckButton>(kPanelHeaderSlotIds[slot]);
    }
    // The pictures are found by position: the first two frame rows of the table must be the static
    // images. A row of another class put there would leave the global null.
    g_MousePictureA = dynamic_cast<CStaticImage*>(m_Groups[kGroupFrame][0]);
    g_MousePictureB = dynamic_cast<CStaticImage*>(m_Groups[kGroupFrame][1]);

    ShowDefaultPanels();
    UpdateLightingPanelVisibility();
    if (m_bSensor3205Variant) {
        ShowPanels();
    }
}

// Builds the control for one row. The caller stores the result in m_Groups, and the base class
// deletes it from there. The meaning of img[] depends on the class: img[0] is the thumb of a plain
// slider but the background of a vertical one.
CControlBase* CQuellixDlg::CreateControl(const ControlSpec& def)
{
    const HWND owner = GetSafeHwnd();
    const CRect r = PixelRect(def);
    const QString caption = CaptionOf(def);
    const UINT format = FormatOf(def);
    const auto& img = def.images;

    switch (def.cls) {
    case ControlClass::StaticImage: {
        auto* c = new CStaticImage(owner, def.id, r, QString(), TRUE, TRUE, FALSE);
        c->LoadImage(Skin(img[0]));
        return c;
    }
    case ControlClass::StaticText: {
        auto* c = new CStaticText(owner, def.id, r, def.colour, format | DT_SINGLELINE, QString(), TRUE, TRUE, FALSE);
        // A nonzero tahoma value is a font height in design units and also selects that typeface.
        // Zero takes the interface font, whose height is used without scaling here.
        if (def.tahoma != 0) {
            c->SetFont(Sc(float(def.tahoma)), QStringLiteral("Tahoma"));
        } else {
            c->SetFont(g_UiFontHeight, QString::fromStdU16String(g_UiFontName));
        }
        c->SetLabel(caption);
        return c;
    }
    case ControlClass::Battery: {
        // The battery, the power dial and the link button are built without def.id, so the id in
        // their rows has no effect here.
        auto* c = new CBattery(owner, r, QString(), TRUE, TRUE, FALSE);
        c->SetFullImage(Skin(img[0]));
        c->SetEmptyImage(Skin(img[1]));
        c->SetChargingImage(Skin(img[2]));
        c->SetLightningImage(Skin(img[3]));
        return c;
    }
    case ControlClass::PowerManageButton: {
        auto* c = new CPowerManageButton(owner, r, QString(), DT_CENTER, TRUE, TRUE, FALSE);
        // The dial's pictures come from a table of their own, not from the row. Entry i belongs to
        // the loader numbered i + 3: entry 0 goes to LoadImage3Min, entry 7 to LoadImage10Min.
        c->LoadImage3Min(Skin(kPowerDialImages[0]));
        c->LoadImage4Min(Skin(kPowerDialImages[1]));
        c->LoadImage5Min(Skin(kPowerDialImages[2]));
        c->LoadImage6Min(Skin(kPowerDialImages[3]));
        c->LoadImage7Min(Skin(kPowerDialImages[4]));
        c->LoadImage8Min(Skin(kPowerDialImages[5]));
        c->LoadImage9Min(Skin(kPowerDialImages[6]));
        c->LoadImage10Min(Skin(kPowerDialImages[7]));
        return c;
    }
    case ControlClass::SliderControl: {
        auto* c = new CSliderControl(owner, def.id, r, def.steps, Sc(6), Sc(7), QString(), TRUE, TRUE, FALSE);
        c->LoadThumbImage(Skin(img[0]));
        c->SetPos(def.position);
        return c;
    }
    case ControlClass::VerticalSliderControl: {
        // The plain slider above takes its step count from the row; here the sensor sets it.
        const int steps = SensorSteps();
        auto* c = new CVerticalSliderControl(owner, def.id, r, steps, Sc(12), Sc(12), QString(), TRUE, TRUE, FALSE);
        c->SetBackImage(Skin(img[0]));
        c->LoadFillImage(Skin(img[1]));
        // A start position beyond the sensor's range is held at the last step: position 40 with 30
        // steps gives 29. With no known steps the count is 1 and the value becomes 0.
        c->SetValue(std::min(def.position, steps - 1));
        return c;
    }
    case ControlClass::DpiValueShowControl: {
        auto* c =
            new CDPIValueShowControl(owner, def.id, r, SensorSteps(), Sc(12), Sc(12), QString(), TRUE, TRUE, FALSE);
        c->SetBackImage(Skin(img[0]));
        c->LoadFillImage(Skin(img[1]));
        c->SetStepIndex(0);
        c->SetStepIndexY(0);
        return c;
    }
    case ControlClass::CheckButton: {
        auto* c = new CCheckButton(owner, def.id, r, caption, format | DT_SINGLELINE, TRUE, TRUE, FALSE);
        c->LoadNormalImage(Skin(img[0]));
        c->LoadHoverImage(Skin(img[1]));
        c->LoadDownImage(Skin(img[2]));
        if (def.flags & kHeader) {
            c->SetTextMargin(Sc(float(def.margin)), 0);
            c->SetCheckedTextWhite();
        }
        c->SetCheck((def.flags & kChecked) ? TRUE : FALSE);
        return c;
    }
    case ControlClass::ImageButton: {
        auto* c = new CImageButton(owner, def.id, r, caption, format, TRUE, TRUE, FALSE);
        c->LoadNormalImage(Skin(img[0]));
        c->LoadHoverImage(Skin(img[1]));
        if (def.margin != 0) {
            c->SetTextMargin(Sc(float(def.margin)), 0);
        }
        return c;
    }
    case ControlClass::ComboButton: {
        // This class gets two ids, def.notify and def.id. Its caption goes in the last argument,
        // while the usual text argument stays empty.
        auto* c = new CComboButton(owner, def.notify, def.id, r, QString(), format, TRUE, TRUE, FALSE, caption);
        c->LoadNormalImage(Skin(img[0]));
        c->LoadHoverImage(Skin(img[1]));
        return c;
    }
    case ControlClass::TabControl: {
        auto* c = new CTabControl(owner, def.id, r, caption, format, TRUE, TRUE, FALSE);
        c->SetNormalImage(Skin(img[0]));
        c->SetHoverImage(Skin(img[1]));
        c->LoadSelectedImage(Skin(img[2]));
        c->LoadSelectedHoverImage(Skin(img[3]));
        return c;
    }
    case ControlClass::LinkButton: {
        auto* c = new CLinkButton(owner, r, caption, format, TRUE, TRUE, FALSE);
        // Zero has no fallback here, unlike in static text, so link rows must give a height. The
        // same holds for the DPI radio buttons below.
        c->SetFont(Sc(float(def.tahoma)), QStringLiteral("Tahoma"));
        return c;
    }
    case ControlClass::RadioButton: {
        auto* c = new CRadioButton(owner, def.id, r, QString(), TRUE, TRUE, FALSE);
        c->LoadNormalImage(Skin(img[0]));
        c->LoadHoverImage(Skin(img[1]));
        c->LoadDownImage(Skin(img[2]));
        return c;
    }
    case ControlClass::ColorSelectButton:
        return new CColorSelectButton(owner, def.id, r, SwatchOf(r), QString(), TRUE, TRUE, FALSE);
    case ControlClass::ColorSelectCheckButton: {
        auto* c = new CColorSelectCheckButton(owner, def.id, r, SwatchOf(r), QString(), TRUE, TRUE, FALSE);
        c->LoadNormalImage(Skin(img[0]));
        c->LoadSelectedImage(Skin(img[1]));
        return c;
    }
    case ControlClass::DpiRadioButton: {
        auto* c = new CDPIRadioButton(owner, def.id, r, QString(), TRUE, TRUE, FALSE);
        c->LoadNormalImage(Skin(img[0]));
        c->LoadHoverImage(Skin(img[1]));
        c->LoadDownImage(Skin(img[2]));
        c->SetFont(Sc(float(def.tahoma)), QStringLiteral("Tahoma"));
        return c;
    }
    }
    // Reached only for a class without a case above. CreateControls does not test for null, so a
    // new class needs its case here before a row uses it.
    return nullptr;
}

void CQuellixDlg::ConfigureControl(CControlBase* control, const ControlSpec& def)
{
    if (def.flags & kDisabled) {
        control->SetDisabled(TRUE);
    }
    if (def.flags & kHidden) {
        control->SetShow(FALSE);
    }
    // This can only hide. A row that also carries kHidden stays hidden even when the sensor has
    // the option.
    if ((def.flags & kNeedsLiftOff) && !g_SensorHasLiftOffOption) {
        control->SetShow(FALSE);
    }
    // Any sensor other than the 3395, an unknown one included, counts as the other kind. The two
    // flags exclude each other: a row with both would end up with the result of the second test.
    if (def.flags & kOnly3395) {
        control->SetVisible(g_SensorId == kSensor3395);
    }
    if (def.flags & kExcept3395) {
        control->SetVisible(g_SensorId != kSensor3395);
    }
}
