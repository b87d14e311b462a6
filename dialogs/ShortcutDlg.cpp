#include "dialogs/ShortcutDlg.h"

#include "dialogs/DialogControls.h"
#include "dialogs/DialogMessages.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/KeyTables.h"
#include "skin/CheckButton.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

namespace {

constexpr int kNoModifierCheck = 2005;
constexpr int kCtrlCheck = 2006;
constexpr int kAltCheck = 2007;
constexpr int kShiftCheck = 2008;
constexpr int kWinCheck = 2009;
constexpr int kKeyLabel = 2012;
constexpr int kLabel = 2013;

struct Modifier
{
    int check;
    const char* prefix;
    uint8_t bit;
};
// The order the prefix is written in.
constexpr Modifier kModifiers[] = {
    {kCtrlCheck, "Ctrl+", 0x01}, {kShiftCheck, "Shift+", 0x02}, {kAltCheck, "Alt+", 0x04}, {kWinCheck, "Win+", 0x08}};

// The Windows keys and the sided Shift, Ctrl and Alt are chosen with the boxes, not as the key.
bool IsModifierKey(WPARAM vk)
{
    return vk == 91 || vk == 92 || (vk >= 160 && vk <= 165);
}

} // namespace

std::function<void(HWND)> CShortcutDlg::s_startHook;
std::function<void()> CShortcutDlg::s_stopHook;

CShortcutDlg::CShortcutDlg(CWnd* owner) : CDlgBase(152, owner)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    m_result.type = 0x70;
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    OnMessage(kNoModifierCheck, [this](WPARAM w, LPARAM l) { return OnNoModifierClicked(w, l); });
    OnMessage(WM_KEYHOOK_EVENT, [this](WPARAM vk, LPARAM) -> LRESULT {
        OnKeyEvent(vk);
        return 0;
    });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CShortcutDlg::~CShortcutDlg()
{
    if (m_hookStarted && s_stopHook) {
        s_stopHook();
    }
    UnregisterOpenDialog();
}

BOOL CShortcutDlg::OnInitDialog()
{
    OnInitSecondaryDialog();
    if (s_startHook) {
        s_startHook(GetSafeHwnd());
        m_hookStarted = true;
    }
    return TRUE;
}

void CShortcutDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawSkinFrame(memDC, rcClient, QStringLiteral("Frame_common.bmp"), 429, 140);
    memDC->FillSolidRect(DesignRect(22, 35, 179, 57), RGB(255, 255, 255)); // the key box
    DrawControls(memDC, rcClient);
}

void CShortcutDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    const QString tahoma = QStringLiteral("Tahoma");
    auto add = [this](CControlBase* c) { m_Groups[0].push_back(c); };

    add(MakeDialogTitle(self, kLabel, ox, oy, 429, DialogText(180)));
    add(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    add(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 260, 110, 329, 130), 4));
    add(MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130), 5));
    CCheckButton* none = MakeCheckBox(self, kNoModifierCheck, DesignRect(ox, oy, 22, 139, 33, 150));
    none->SetVisible(FALSE);
    add(none);
    struct Box
    {
        int id;
        float left;
        const char* name;
    };
    for (const Box& b : {Box{kShiftCheck, 25, "Shift"}, Box{kCtrlCheck, 82, "Ctrl"}, Box{kAltCheck, 139, "Alt"},
                         Box{kWinCheck, 196, "Win"}}) {
        add(MakeCheckBox(self, b.id, DesignRect(ox, oy, b.left, 72, b.left + 11, 83)));
        add(MakeLabel(self, kLabel, DesignRect(ox, oy, b.left + 15, 70, b.left + 45, 88), kTextGrey,
                      DT_LEFT | DT_SINGLELINE, QString::fromLatin1(b.name), Sc(16), tahoma));
    }
    add(MakeLabel(self, kKeyLabel, DesignRect(ox, oy, 25, 35, 183, 57), RGB(0, 0, 0), DT_CENTER | DT_SINGLELINE,
                  QString(), Sc(22), tahoma));
}

void CShortcutDlg::OnKeyEvent(WPARAM vk)
{
    // A release counts like a press. Codes outside the key tables are not keys, and a key without
    // a HID usage is one the mouse cannot send: taking it would show a key the button never presses.
    if (IsModifierKey(vk) || vk >= g_VirtualKeyNames.size() || VkToHidUsage[vk] == 0) {
        return;
    }
    m_result.text = QString::fromStdU16String(g_VirtualKeyNames[vk]);
    m_result.param2 = VkToHidUsage[vk];
    if (auto* label = static_cast<CStaticText*>(GetControl(kKeyLabel))) {
        label->SetLabel(m_result.text);
        InvalidateControl(label);
    }
}

bool CShortcutDlg::IsChecked(int id) const
{
    const auto* check = static_cast<const CCheckButton*>(GetControl(id));
    return check != nullptr && check->IsChecked();
}

LRESULT CShortcutDlg::OnOkClicked(WPARAM wParam, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    CWnd* owner = GetParent();
    if (owner != nullptr && IsWindow(owner->GetSafeHwnd())) {
        KeyFunctionResult result = m_result;
        result.type = 0x70;
        result.param1 = 0;
        QString prefix;
        if (!IsChecked(kNoModifierCheck)) {
            for (const Modifier& m : kModifiers) {
                if (IsChecked(m.check)) {
                    prefix += QLatin1String(m.prefix);
                    result.param1 |= m.bit;
                }
            }
        }
        // Without a key the prefix ends the text: its last "+" goes (a key named "+" stays).
        if (m_result.text.isEmpty() && prefix.endsWith(QLatin1Char('+'))) {
            prefix.chop(1);
        }
        result.text = prefix + m_result.text;
        if (!result.text.isEmpty()) {
            m_result = result;
            SendMessage(owner->GetSafeHwnd(), WM_SHORTCUT_SELECTED, wParam, reinterpret_cast<LPARAM>(&m_result));
        }
    }
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

LRESULT CShortcutDlg::OnNoModifierClicked(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        const BOOL none = IsChecked(kNoModifierCheck) ? TRUE : FALSE;
        for (const Modifier& m : kModifiers) {
            if (CControlBase* check = GetControl(m.check)) {
                check->SetDisabled(none);
            }
        }
    }
    return 0;
}
