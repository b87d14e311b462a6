#include "PopupHarness.h"
#include "dialogs/ComboPopup.h"
#include "dialogs/ComboProfilePopup.h"
#include "platform/Images.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The English texts from the language file source.
void LoadEnglishTexts()
{
    QFile file(QStringLiteral(QUELLIX_SOURCE_DIR "/resources/lang/Lan_En.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        bool ok = false;
        const int n = line.left(eq).toInt(&ok);
        if (eq > 0 && ok && n >= 0 && n < kLanguageTextCount) {
            g_LanguageText[n] = line.mid(eq + 1).toStdU16String();
        }
    }
}

// Saves the frame for a person to look at when QUELLIX_RENDER_DIR names a folder.
void Keep(const QImage& frame, const char* name)
{
    const QString dir = qEnvironmentVariable("QUELLIX_RENDER_DIR");
    if (!dir.isEmpty()) {
        frame.save(dir + QLatin1Char('/') + QLatin1String(name));
    }
}

} // namespace

TEST(PopupRenderTest, TheButtonFunctionListDrawsItsRowImagesAndCaptions)
{
    LanguageFixture language;
    LoadEnglishTexts();
    g_DpiScale = 1.5f;
    PopupOpener opener{{}};
    const PopupImagePaths p = PopupImagePaths::Standard();
    CComboPopup* popup = opener.Open(new CComboPopup(p.normal, p.hot, p.subNormal, p.subHot), 0, 0);
    opener.MoveTo(Centre(popup->Items()[5].rect)); // the DPI row, a sub-list row
    const QImage frame = popup->Frame();
    Keep(frame, "ComboPopup.png");
    EXPECT_EQ(frame.size(), QSize(243, 563));
    // The hot sub-list row and a normal row are drawn with different images.
    const int x = 6;
    EXPECT_NE(frame.pixelColor(x, Centre(popup->Items()[5].rect).y),
              frame.pixelColor(x, Centre(popup->Items()[0].rect).y));
    // The border stays black.
    EXPECT_EQ(FromQColor(frame.pixelColor(0, 300)), RGB(0, 0, 0));
}

TEST(PopupRenderTest, TheProfileChooserDrawsItsHeaderProfilesAndAddRow)
{
    LanguageFixture language;
    LoadEnglishTexts();
    PopupOpener opener{{}};
    auto* popup = new CComboProfilePopup(SkinPath(QStringLiteral("header_nr.png")));
    popup->SetProfileCaption(0, QStringLiteral("Office"));
    popup->SetProfileCaption(1, QStringLiteral("Shooter"));
    popup->SetProfileCaption(2, QStringLiteral("A very long profile name that cannot fit"));
    popup->SetProfileCaption(3, QString());
    popup->SetProfileCaption(4, QString());
    popup->SetCurrentRow(2);
    opener.Open(popup, WM_PROFILE_POPUP_RESULT, 2040);
    opener.MoveTo(Centre(popup->Items()[1].rect));
    Keep(popup->Frame(), "ComboProfilePopup.png");
    EXPECT_EQ(popup->Frame().size(), QSize(230, 177));
}

#include "dialogs/ColorPaletteDlg.h"
#include "dialogs/DPIValueSyncSettingDlg.h"
#include "dialogs/FireKeyDlg.h"
#include "resources/Resources.h"
#include "settings/DpiTables.h"
#include "settings/ProfileRecord.h"
#include "skin/DPIValueShowControl.h"

TEST(PopupRenderTest, DialogsDrawTheirFramesAndControls)
{
    LanguageFixture language;
    LoadEnglishTexts();
    InitQuellixResources();
    const uint16_t savedSensor = g_SensorId;
    ASSERT_TRUE(BuildDpiTables(0x3311));
    ProfileRecord record;
    InitProfileDefaults(record, 0);
    CDPIValueShowControl bar{nullptr, 3600, {0, 0, 100, 10}, DpiStepCount(), 0, 0, QString(), TRUE, TRUE, FALSE};
    bar.SetStepIndex(15);
    bar.SetStepIndexY(31);

    CColorPaletteDlg palette(&record, CColorPaletteDlg::StageColour, 2, 0);
    palette.Create(152, nullptr);
    Keep(palette.RenderFrame(), "ColorPaletteDlg.png");
    EXPECT_EQ(palette.Frame().size(), QSize(500, 291));
    palette.DestroyWindow();

    CDPIValueSyncSettingDlg dpi(&bar, DpiStepCount());
    dpi.Create(152, nullptr);
    Keep(dpi.widget()->grab().toImage(), "DPIValueSyncSettingDlg.png"); // with its edit boxes
    EXPECT_EQ(dpi.Frame().size(), QSize(429, 217));
    dpi.DestroyWindow();

    CFireKeyDlg fire(nullptr);
    fire.Create(152, nullptr);
    Keep(fire.widget()->grab().toImage(), "FireKeyDlg.png");
    fire.DestroyWindow();
    BuildDpiTables(savedSensor);
}
