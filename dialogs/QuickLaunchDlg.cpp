#include "dialogs/QuickLaunchDlg.h"

#include "dialogs/DialogControls.h"
#include "dialogs/DialogMessages.h"
#include "platform/Scale.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

constexpr int kBrowseButton = 2012;
constexpr int kPathLabel = 2013;

QString ChooseProgramWithFileDialog(CWnd* owner, const QString& folder)
{
    QWidget* parent = owner != nullptr ? owner->widget() : nullptr;
    // Programs here carry no extension: every file is offered, and the main window takes only
    // an executable one.
    return QFileDialog::getOpenFileName(parent, QString(), folder);
}

} // namespace

CQuickLaunchDlg::ProgramChooser CQuickLaunchDlg::s_chooseProgram = ChooseProgramWithFileDialog;

CQuickLaunchDlg::CQuickLaunchDlg(CWnd* owner) : CDlgBase(152, owner)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    m_result = {QString(), 0x60, 0x05, 0x00};
    OnMessage(IDC_SKIN_CLOSE, [this](WPARAM w, LPARAM l) { return OnCloseClicked(w, l); });
    OnMessage(IDC_SKIN_CANCEL, [this](WPARAM w, LPARAM l) { return OnCloseClicked(w, l); });
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    OnMessage(kBrowseButton, [this](WPARAM w, LPARAM l) { return OnBrowseClicked(w, l); });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CQuickLaunchDlg::~CQuickLaunchDlg()
{
    UnregisterOpenDialog();
}

BOOL CQuickLaunchDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CQuickLaunchDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawSkinFrame(memDC, rcClient, QStringLiteral("Frame_launch.bmp"), 429, 140);
    DrawControls(memDC, rcClient);
}

void CQuickLaunchDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    auto add = [this](CControlBase* c) { m_Groups[0].push_back(c); };
    add(MakeDialogTitle(self, IDC_SKIN_TITLE, ox, oy, 429, DialogText(39)));
    add(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    add(MakeUiLabel(self, 2014, DesignRect(ox, oy, 10, 40, 360, 64), kTextWhite, DT_LEFT | DT_SINGLELINE,
                    DialogText(289), Sc(18)));
    add(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 250, 110, 319, 130), 4));
    add(MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130), 5));
    add(MakeImageButton(self, kBrowseButton, DesignRect(ox, oy, 395, 70, 417, 88), QString(),
                        QStringLiteral("Launch_nr.png"), QStringLiteral("Launch_ov.png")));
    // A long path gives way in its folders: the program's own name stays in sight.
    add(MakeUiLabel(self, kPathLabel, DesignRect(ox, oy, 20, 70, 370, 94), kTextWhite,
                    DT_LEFT | DT_SINGLELINE | DT_PATH_ELLIPSIS, QString(), Sc(18)));
}

LRESULT CQuickLaunchDlg::OnBrowseClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED || !s_chooseProgram) {
        return 0;
    }
    const QString path = s_chooseProgram(this, QDir::currentPath());
    if (path.isEmpty()) {
        return 0; // cancelled: nothing changes
    }
    m_strPath = QDir::toNativeSeparators(path);
    m_result.text = QFileInfo(path).fileName();
    if (auto* label = static_cast<CStaticText*>(GetControl(kPathLabel))) {
        label->SetLabel(m_strPath);
        InvalidateControl(label);
    }
    return 0;
}

LRESULT CQuickLaunchDlg::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    ReleaseControlImages();
    EndDialog(IDOK);
    // A launch function without a program would replace the button's function with nothing.
    CWnd* owner = GetParent();
    if (!m_strPath.isEmpty() && owner != nullptr && IsWindow(owner->GetSafeHwnd())) {
        m_result.type = 0x60;
        m_result.param1 = 0x05;
        m_result.param2 = 0x00;
        SendMessage(owner->GetSafeHwnd(), WM_QUICK_LAUNCH_SELECTED, reinterpret_cast<WPARAM>(&m_strPath),
                    reinterpret_cast<LPARAM>(&m_result));
    }
    return 0;
}

LRESULT CQuickLaunchDlg::OnCloseClicked(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        ReleaseControlImages();
        OnCancel();
    }
    return 0;
}
