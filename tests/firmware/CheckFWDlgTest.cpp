#include "firmware/CheckFWDlg.h"
#include "FlashFixture.h"
#include "firmware/FirmwareResources.h"
#include "firmware/images/StandInImages.h"
#include "platform/Scale.h"
#include "settings/Globals.h"
#include "skin/AttentionDlg.h"
#include "skin/StaticProgressBar.h"
#include "skin/StaticText.h"
#include "tests/skin/SkinFiles.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

/// Virtual time whose waits still let the program's messages through, as the dialog's waits do.
QString LabelOf(CDlgBase& dlg, int id)
{
    auto* text = dynamic_cast<CStaticText*>(dlg.GetControl(id));
    return text ? text->GetLabel() : QStringLiteral("<none>");
}

void ClickControl(CDlgBase& dlg, int id)
{
    QWindow* w = dlg.widget()->windowHandle();
    const CPoint c = dlg.GetControl(id)->GetRect().CenterPoint();
    const QPoint p(c.x, c.y);
    QTest::mouseMove(w, p + QPoint(1, 0));
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

class CheckFWDlgTest : public FlashFixture
{
public:
    CheckFWDlgTest()
    {
        g_ExeFolder = skins.Folder().toStdU16String();
        skins.Solid(QStringLiteral("Frame_pairing.bmp"), 429, 200, QColor(30, 30, 30));
        skins.Solid(QStringLiteral("progress_bar_nr.png"), 350, 4, QColor(60, 60, 60));
        skins.Solid(QStringLiteral("progress_bar_ov.png"), 350, 4, QColor(0, 200, 0));
        skins.Solid(QStringLiteral("exit_nr.png"), 15, 15, QColor(255, 0, 0));
        g_WiredDeviceVersion = 0x0201;
        services.wiredHandle = [this] { return target.Handle(); };
        clock.pump = true;
        services.clock = &clock;
        services.readImage = [this](int resource) { return resource == kAppImageResource ? appBytes : baseBytes; };
    }
    ~CheckFWDlgTest() override
    {
        g_ExeFolder = savedFolder;
        g_WiredDeviceVersion = 0;
        g_DpiScale = savedScale;
    }

    /// Runs the dialog modal; `during` runs once it has checked (or updated) the mouse.
    INT_PTR RunModal(CCheckFWDlg& dlg, std::function<void()> during)
    {
        QTimer::singleShot(0, [&dlg, during] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Outcome() != FlashOutcome::NotRun; }, 60000));
            during();
        });
        return dlg.DoModal();
    }

    SkinFiles skins;
    std::u16string savedFolder = g_ExeFolder;
    float savedScale = g_DpiScale;
    FirmwareUpdateServices services;
};

} // namespace

TEST_F(CheckFWDlgTest, UpdatesTheMouseFromTheImagesItCarriesAndShowsTheResult)
{
    InitStandInFirmwareImages();
    services.readImage = nullptr; // the program's resources: here the stand-in images
    auto dlg = std::make_unique<CCheckFWDlg>(nullptr, services);
    const INT_PTR result = RunModal(*dlg, [&dlg] {
        EXPECT_EQ(g_OpenDialogs[0], dlg->GetSafeHwnd());
        EXPECT_EQ(dlg->Outcome(), FlashOutcome::Current);
        EXPECT_EQ(dlg->StatusText(), QStringLiteral("T293"));
        EXPECT_EQ(LabelOf(*dlg, CCheckFWDlg::IDC_FW_STATUS), QStringLiteral("T293"));
        const QString cs = QStringLiteral("%1").arg(
            dlg->AppImage().size ? ComputeImageCrc(dlg->AppImage().Bytes(), dlg->AppImage().size) : 0u, 8, 16,
            QLatin1Char('0'));
        EXPECT_EQ(LabelOf(*dlg, CCheckFWDlg::IDC_FW_APP_CS), QStringLiteral("CS1:") + cs);
        EXPECT_EQ(LabelOf(*dlg, CCheckFWDlg::IDC_FW_DEVICE_CS), QStringLiteral("Device CS:") + cs);
        EXPECT_EQ(LabelOf(*dlg, CCheckFWDlg::IDC_FW_PERCENT), QStringLiteral("100.0%"));
        auto* bar = dynamic_cast<CStaticProgressBar*>(dlg->GetControl(CStaticProgressBar::kId));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->m_nMax, 3965u);
        EXPECT_EQ(bar->m_nPos, 3970u);
        EXPECT_TRUE(dlg->IsWindowVisible()); // it stays open with its last status
        ClickControl(*dlg, IDC_SKIN_CLOSE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg->AppImage().size, 101568u);
    EXPECT_EQ(dlg->BaseImage().size, size_t(kBaseAreaEnd));
    dlg.reset();
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
    const std::vector<uint8_t> carried = ReadFirmwareResource(kAppImageResource);
    EXPECT_TRUE(std::ranges::equal(Area(kAppAddress, carried.size()), carried));
    EXPECT_EQ(target.Restarts(), 1);
}

TEST_F(CheckFWDlgTest, UnsupportedMouseIsLeftAloneAndOnlyEscapeCloses)
{
    g_WiredDeviceVersion = 0x0301;
    CCheckFWDlg dlg(nullptr, services);
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_TRUE(dlg.IsUnsupported());
        EXPECT_EQ(dlg.StatusText(), QStringLiteral("T292"));
        EXPECT_EQ(LabelOf(dlg, CCheckFWDlg::IDC_FW_DEVICE_CS), QString());
        EXPECT_EQ(LabelOf(dlg, CCheckFWDlg::IDC_FW_PERCENT), QStringLiteral("0%"));
        EXPECT_FALSE(dlg.GetControl(IDC_SKIN_CANCEL)->IsDisplayed());
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(dlg.widget(), key);
            EXPECT_TRUE(dlg.IsWindowVisible()) << key;
        }
        SendMessage(dlg.GetSafeHwnd(), IDC_SKIN_OK, IDC_SKIN_OK, SCE_CLICKED);
        EXPECT_TRUE(dlg.IsWindowVisible());
        QTest::keyClick(dlg.widget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(target.Sets().empty());
}

TEST_F(CheckFWDlgTest, MissingApplicationImageIsReportedAndNothingIsSent)
{
    services.readImage = [this](int resource) {
        return resource == kAppImageResource ? std::vector<uint8_t>(kAppImageLimit + 1, 0) : baseBytes;
    };
    QString boxMessage;
    CCheckFWDlg dlg(nullptr, services);
    // The box runs inside the dialog's initialisation: close it, then wait in the dialog's own loop.
    QTimer::singleShot(0, [&] {
        for (HWND h : g_OpenDialogs) {
            if (auto* box = dynamic_cast<CAttentionDlg*>(CWnd::FromHandle(h))) {
                boxMessage = box->GetMessage();
                box->EndDialog(IDOK);
            }
        }
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Outcome() != FlashOutcome::NotRun; }, 60000));
            dlg.EndDialog(IDCANCEL);
        });
    });
    dlg.DoModal();
    EXPECT_EQ(boxMessage, QStringLiteral("App File is Error!"));
    EXPECT_EQ(dlg.Outcome(), FlashOutcome::NoImage);
    EXPECT_FALSE(dlg.AppImage().loaded);
    EXPECT_TRUE(target.Sets().empty());
}

TEST_F(CheckFWDlgTest, ClosingDuringTheUpdateHidesTheDialogButTheUpdateRunsToItsEnd)
{
    CCheckFWDlg dlg(nullptr, services);
    bool hiddenWhileWriting = false;
    bool escapeSent = false;
    target.filter = [&](std::span<const uint8_t> r) {
        if (!escapeSent && r[3] == FLASHCMD_ACCESS && r[1] > 0) {
            escapeSent = true;
            QTimer::singleShot(0, [&] {
                QTest::keyClick(dlg.widget(), Qt::Key_Escape);
                hiddenWhileWriting = !dlg.IsWindowVisible() && dlg.IsUpdating();
            });
        }
        return HidStatus::Ok;
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(hiddenWhileWriting);
    EXPECT_EQ(dlg.Outcome(), FlashOutcome::Current);
    EXPECT_EQ(dlg.StatusText(), QStringLiteral("T293"));
    EXPECT_EQ(target.Restarts(), 1);
}

TEST_F(CheckFWDlgTest, FailedUpdateStaysOnItsStatus)
{
    target.CorruptWritesAt(kAppAddress + 300);
    CCheckFWDlg dlg(nullptr, services);
    RunModal(dlg, [&] {
        EXPECT_EQ(dlg.Outcome(), FlashOutcome::ChecksumWrong);
        EXPECT_EQ(LabelOf(dlg, CCheckFWDlg::IDC_FW_STATUS), QStringLiteral("T307"));
        EXPECT_TRUE(dlg.IsWindowVisible());
        ClickControl(dlg, IDC_SKIN_CLOSE);
    });
    EXPECT_EQ(target.Restarts(), 0);
}

TEST_F(CheckFWDlgTest, SizeAndControlsFollowTheScale)
{
    g_WiredDeviceVersion = 0x0301;
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        g_DpiScale = scale;
        CCheckFWDlg dlg(nullptr, services);
        RunModal(dlg, [&] {
            CRect client;
            dlg.GetClientRect(&client);
            EXPECT_EQ(client.Width(), int(429 * scale)) << scale;
            EXPECT_EQ(client.Height(), int(200 * scale)) << scale;
            EXPECT_EQ(dlg.GetControl(IDC_SKIN_CLOSE)->GetRect(), DesignRect(405, 4, 420, 19)) << scale;
            EXPECT_EQ(dlg.GetControl(CCheckFWDlg::IDC_FW_STATUS)->GetRect(), DesignRect(5, 130, 405, 190)) << scale;
            EXPECT_EQ(dlg.GetControl(CStaticProgressBar::kId)->GetRect(), DesignRect(40, 60, 390, 64)) << scale;
            dlg.EndDialog(IDCANCEL);
        });
    }
}
