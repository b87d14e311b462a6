// Every dialog with a title shows it in one style: white, the UI face at 18 units, on one line in
// the frame's title band from 24 units in to 30 short of the right edge. Only the message box,
// which warns, has a sign there.
#include "dialogs/AddProfileDlg.h"
#include "dialogs/ColorPaletteDlg.h"
#include "dialogs/DPIValueSettingDlg.h"
#include "dialogs/DPIValueSyncSettingDlg.h"
#include "dialogs/EditProfileDlg.h"
#include "dialogs/FireKeyDlg.h"
#include "dialogs/FirmwareResetDlg.h"
#include "dialogs/ParingDlg.h"
#include "dialogs/ProgressBarDlg.h"
#include "dialogs/QuickLaunchDlg.h"
#include "dialogs/ShortcutDlg.h"
#include "macro/ActionKeyModifyDlg.h"
#include "macro/ActionTimeModifyDlg.h"
#include "macro/ActionXYModifyDlg.h"
#include "macro/MacroKeyOrFolderNameDlg.h"
#include "macro/MacroKeyRenameDlg.h"
#include "macro/MacroManagerDlg.h"
#include "macro/MacroSelectDlg.h"
#include "platform/Scale.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "settings/TextParse.h"
#include "skin/AttentionDlg.h"
#include "skin/DPIValueShowControl.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// The controls of a dialog's group 0, in paint order.
struct DialogControls : CDlgBase
{
    // The member pointer is named through the derived struct, which gets past protected access,
    // yet its type belongs to CDlgBase, so it applies to a dialog of another class without a cast.
    static const ControlGroup& Of(const CDlgBase& d) { return (d.*(&DialogControls::m_Groups))[0]; }
};

struct TitleCase
{
    const char* name;
    // A factory instead of a finished dialog, so that each one is constructed after SetUp has set
    // the scale.
    std::function<CDlgBase*()> make;
    int width;  // design units
    int text;   // the language text of the title
    bool warns; // the message box
};

class DialogTitleTest : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        g_DpiScale = GetParam();
        // Each text reads as its own number, so a label of "#170" proves that the dialog took
        // language text 170.
        for (int n = 0; n < kLanguageTextCount; ++n) {
            g_LanguageText[n] = u"#" + ToDecimal(n);
        }
    }
    // The scale is a global, so it has to go back to 1 or later tests in the same process would
    // inherit it.
    void TearDown() override { g_DpiScale = 1.0f; }
};

TEST_P(DialogTitleTest, EveryTitleHasTheOneStyleAndOnlyTheMessageBoxASign)
{
    // Static locals can be used by lambdas that capture nothing, and they outlive every dialog
    // that is given their address.
    static ProfileRecord record;
    static MacroAction action;
    static uint8_t key = 0x41;
    static CDPIValueShowControl bar{nullptr, 3600, {0, 0, 100, 10}, 31, 0, 0, QString(), TRUE, TRUE, FALSE};
    const TitleCase cases[] = {
        {"message box", [] { return new CAttentionDlg("#150", "#151"); }, 319, 150, true},
        {"fire key", [] { return new CFireKeyDlg(nullptr); }, 429, 170, false},
        {"key combination", [] { return new CShortcutDlg(nullptr); }, 429, 180, false},
        {"quick launch", [] { return new CQuickLaunchDlg(nullptr); }, 429, 39, false},
        {"DPI value", [] { return new CDPIValueSettingDlg(&bar, 31); }, 429, 273, false},
        {"DPI values X and Y", [] { return new CDPIValueSyncSettingDlg(&bar, 31); }, 429, 273, false},
        {"new profile", [] { return new CAddProfileDlg(&record, nullptr); }, 429, 141, false},
        {"profile name", [] { return new CEditProfileDlg(&record, nullptr); }, 429, 144, false},
        {"colour palette", [] { return new CColorPaletteDlg(&record, 1, 0, 0); }, 500, 340, false},
        {"reset", [] { return new CFirmwareResetDlg(nullptr); }, 429, 7, false},
        {"pairing", [] { return new CParingDlg(nullptr); }, 429, 275, false},
        {"progress", [] { return new CProgressBarDlg("#146", QString(), nullptr); }, 429, 146, false},
        {"key step", [] { return new CActionKeyModifyDlg(&key); }, 319, 221, false},
        {"delay step", [] { return new CActionTimeModifyDlg(&action); }, 319, 220, false},
        {"move step", [] { return new CActionXYModifyDlg(&action, 5); }, 319, 222, false},
        {"new macro", [] { return new CMacroKeyOrFolderNameDlg(FALSE); }, 319, 239, false},
        {"new folder", [] { return new CMacroKeyOrFolderNameDlg(TRUE); }, 319, 243, false},
        {"rename", [] { return new CMacroKeyRenameDlg("old"); }, 319, 238, false},
        {"macro manager", [] { return new CMacroManagerDlg(); }, 528, 8, false},
        {"macro picker", [] { return new CMacroSelectDlg(); }, 528, 28, false},
    };
    // The reference font is built once at the scale under test. Titles are compared with its
    // resolved pixel size and family.
    CFont titleFont;
    titleFont.CreateFont(Sc(18), QString::fromStdU16String(g_UiFontName));
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs are made, checked and destroyed one at a time, so no two from this list exist
        // together.
        CDlgBase* dlg = c.make();
        ASSERT_TRUE(dlg->Create(152, nullptr));
        std::vector<const CStaticText*> texts;
        int signs = 0;
        for (const CControlBase* control : DialogControls::Of(*dlg)) {
            // Only the top edge decides. A control that starts in the band and reaches below it
            // still counts as part of it.
            if (control->GetRect().top >= Sc(24)) {
                continue; // below the title band
            }
            // The cast also accepts classes derived from CStaticText, so a second text of such a
            // kind in the band would break the count of one.
            if (const auto* text = dynamic_cast<const CStaticText*>(control)) {
                texts.push_back(text);
            }
            signs += dynamic_cast<const CStaticImage*>(control) != nullptr ? 1 : 0;
        }
        // Has to be fatal, because texts[0] is read next and would be out of bounds for a dialog
        // without a title.
        ASSERT_EQ(texts.size(), 1u) << "one title in the band";
        const CStaticText* title = texts[0];
        EXPECT_EQ(title->GetLabel(), QStringLiteral("#%1").arg(c.text));
        // The right edge follows the dialog's width: 399 for a width of 429, 289 for 319 and 498
        // for 528.
        EXPECT_EQ(title->GetRect(), DesignRect(0, 0, 24, 1, float(c.width - 30), 23));
        EXPECT_EQ(title->GetTextColor(), kTextWhite);
        EXPECT_EQ(title->GetFont().Font().pixelSize(), titleFont.Font().pixelSize());
        EXPECT_EQ(title->GetFont().Font().family(), titleFont.Font().family());
        EXPECT_EQ(signs, c.warns ? 1 : 0) << "a sign only where the dialog warns";
        // Worked out before DestroyWindow, because a message box may already be gone afterwards
        // and the cast would then read freed memory.
        const bool selfDeleting = dynamic_cast<CAttentionDlg*>(dlg) != nullptr; // modeless boxes delete themselves
        dlg->DestroyWindow();
        // The other dialogs stay owned by this test. Deleting a message box here as well would
        // free it twice.
        if (!selfDeleting) {
            delete dlg;
        }
    }
}

// The whole list of dialogs runs again at each scale, so a size that ignores the scale can pass at
// 1 but not at 1.5 or 2.
INSTANTIATE_TEST_SUITE_P(Scales, DialogTitleTest, ::testing::Values(1.0f, 1.5f, 2.0f));

} // namespace
