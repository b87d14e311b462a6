#include "firmware/CheckFWDlg.h"

#include "device/DeviceGlobals.h"
#include "firmware/FirmwareResources.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "skin/AttentionDlg.h"
#include "skin/ImageButton.h"
#include "skin/StaticProgressBar.h"
#include "skin/StaticText.h"

CCheckFWDlg::CCheckFWDlg(CWnd* parent, FirmwareUpdateServices services)
    : CDlgBase(152, parent), m_services(std::move(services))
{
    m_nWidth = Sc(kDesignWidth);
    m_nHeight = Sc(kDesignHeight);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [](WPARAM, LPARAM) { return LRESULT(0); });
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
        OnTimer(UINT_PTR(id));
        return LRESULT(0);
    });
}

CCheckFWDlg::~CCheckFWDlg()
{
    UnregisterOpenDialog();
}

BOOL CCheckFWDlg::LoadAppImage()
{
    const std::vector<uint8_t> bytes =
        m_services.readImage ? m_services.readImage(kAppImageResource) : ReadFirmwareResource(kAppImageResource);
    if (LoadAppImageBytes(bytes, m_appImage) == ImageStatus::Ok) {
        return TRUE;
    }
    CAttentionDlg box(QString::fromStdU16String(LanguageText(150)), QStringLiteral("App File is Error!"), m_pParentWnd);
    box.DoModal();
    return FALSE;
}

BOOL CCheckFWDlg::LoadBaseImage()
{
    const std::vector<uint8_t> bytes =
        m_services.readImage ? m_services.readImage(kBaseImageResource) : ReadFirmwareResource(kBaseImageResource);
    return LoadBaseImageBytes(bytes, m_baseImage) == ImageStatus::Ok;
}

void CCheckFWDlg::ReadImageHeaders()
{
    ParseFirmwareHeader(m_appImage.Bytes(), m_appHeader);
    if (m_baseImage.size >= kBaseHeaderOffset + kImageHeaderSize) {
        ParseFirmwareHeader(std::span(m_baseImage.buffer).subspan(kBaseHeaderOffset), m_baseHeader);
    }
    m_strAppCs = QStringLiteral("CS1:%1").arg(m_appHeader.cs, 8, 16, QLatin1Char('0'));
}

BOOL CCheckFWDlg::OnInitDialog()
{
    LoadAppImage();
    LoadBaseImage();
    ReadImageHeaders();
    m_bUnsupported = (g_WiredDeviceVersion & 0xFF00) != 0x0200;
    Clock& clock = m_services.clock ? *m_services.clock : m_pumpingClock;
    m_pSequence = std::make_unique<FlashSequence>(
        m_services.wiredHandle ? m_services.wiredHandle : WiredHandleSource([] { return nullptr; }), clock,
        static_cast<FlashSequenceHost&>(*this), m_appImage, m_baseImage, m_services.flash);
    m_nPos = 0;
    m_nMax = m_pSequence->Maximum();
    OnInitSecondaryDialog();
    SetTimer(TIMER_FW_CHECK, 100);
    return TRUE;
}

void CCheckFWDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    const QString face = QString::fromStdU16String(g_UiFontName);

    auto* close =
        new CImageButton(self, IDC_SKIN_CLOSE, DesignRect(ox, oy, 405, 4, 420, 19), QString(), 0, TRUE, TRUE, FALSE);
    close->LoadNormalImage(SkinPath(QStringLiteral("exit_nr.png")));
    close->LoadHoverImage(SkinPath(QStringLiteral("exit_ov.png")));
    m_Groups[0].push_back(close);

    const auto text = [&](int id, float l, float t, float r, float b, UINT format, const QString& label) {
        auto* control =
            new CStaticText(self, id, DesignRect(ox, oy, l, t, r, b), kTextGrey, format, QString(), TRUE, TRUE, TRUE);
        control->SetFont(g_UiFontHeight, face);
        control->SetLabel(label);
        m_Groups[0].push_back(control);
        return control;
    };
    m_pAppCs = text(IDC_FW_APP_CS, 5, 5, 305, 25, DT_SINGLELINE, m_strAppCs);
    m_pDeviceCs = text(IDC_FW_DEVICE_CS, 5, 35, 305, 55, DT_SINGLELINE, m_strDeviceCs);
    m_pPercent = text(IDC_FW_PERCENT, 0, 68, 429, 88, DT_CENTER | DT_SINGLELINE, m_strPercent);
    m_pStatus = text(IDC_FW_STATUS, 5, 130, 405, 190, DT_WORDBREAK | DT_VCENTER | DT_EDITCONTROL, m_strStatus);

    auto* cancel = new CImageButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130),
                                    QString::fromStdU16String(LanguageText(5)), DT_CENTER, TRUE, FALSE, FALSE);
    cancel->LoadNormalImage(SkinPath(QStringLiteral("button2_nr.png")));
    cancel->LoadHoverImage(SkinPath(QStringLiteral("button2_ov.png")));
    m_Groups[0].push_back(cancel);

    m_pProgress = new CStaticProgressBar(self, DesignRect(ox, oy, 40, 60, 390, 64), QString(), TRUE, TRUE, TRUE);
    m_pProgress->LoadBackImage(SkinPath(QStringLiteral("progress_bar_nr.png")));
    m_pProgress->LoadFillImage(SkinPath(QStringLiteral("progress_bar_ov.png")));
    m_pProgress->m_nPos = m_nPos;
    m_pProgress->m_nMax = m_nMax;
    m_Groups[0].push_back(m_pProgress);
}

void CCheckFWDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawPairingFrame(memDC, rcClient);
}

void CCheckFWDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_FW_CHECK) {
        return;
    }
    KillTimer(TIMER_FW_CHECK);
    if (m_bUpdating || !m_pSequence) {
        return;
    }
    m_bUpdating = true;
    m_outcome = m_pSequence->CheckAndUpdate(!m_bUnsupported);
    m_bUpdating = false;
}

BOOL CCheckFWDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const UINT vk = UINT(msg->wParam);
        if (vk == VK_ESCAPE) {
            ReleaseControlImages();
            OnCancel();
            return TRUE;
        }
        if (vk == VK_RETURN || vk == VK_SPACE) {
            return TRUE;
        }
    }
    return CDlgBase::PreTranslateMessage(msg);
}

void CCheckFWDlg::SetLabel(CStaticText* control, QString& store, const QString& text)
{
    store = text;
    // The dialog may have been closed while the update goes on: keep the text, skip the repaint.
    if (control && GetSafeHwnd()) {
        control->SetLabel(text);
        InvalidateControl(control);
    }
}

void CCheckFWDlg::ShowDeviceCs(const std::u16string& text)
{
    SetLabel(m_pDeviceCs, m_strDeviceCs, QString::fromStdU16String(text));
}

void CCheckFWDlg::ShowStatus(const std::u16string& text)
{
    SetLabel(m_pStatus, m_strStatus, QString::fromStdU16String(text));
}

void CCheckFWDlg::ShowPercent(const std::u16string& text)
{
    SetLabel(m_pPercent, m_strPercent, QString::fromStdU16String(text));
}

void CCheckFWDlg::ShowProgress(unsigned position, unsigned maximum)
{
    m_nPos = position;
    m_nMax = maximum;
    if (m_pProgress && GetSafeHwnd()) {
        m_pProgress->m_nPos = position;
        m_pProgress->m_nMax = maximum;
        InvalidateControl(m_pProgress);
    }
}
