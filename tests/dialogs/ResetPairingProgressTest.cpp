#include "DialogHarness.h"
#include "device/DeviceGlobals.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/FirmwareResetDlg.h"
#include "dialogs/ParingDlg.h"
#include "dialogs/ProgressBarDlg.h"
#include "skin/ImageButton.h"

#include <gtest/gtest.h>

namespace {

class ResetPairingProgressTest : public ::testing::Test
{
protected:
    LanguageFixture language;
    PopupOpener owner{{}};
    bool savedConnected = g_DeviceConnected;
    ~ResetPairingProgressTest() override { g_DeviceConnected = savedConnected; }
};

} // namespace

TEST_F(ResetPairingProgressTest, ResetEndsByEachOfItsWaysAndEscDoesNothing)
{
    struct Way
    {
        const char* name;
        std::function<void(CFirmwareResetDlg&)> act;
        INT_PTR expected;
    };
    const Way ways[] = {
        {"ok", [](CFirmwareResetDlg& d) { ClickControl(d, IDC_SKIN_OK); }, IDOK},
        {"enter", [](CFirmwareResetDlg& d) { PressKey(d, Qt::Key_Return); }, IDOK},
        {"cancel", [](CFirmwareResetDlg& d) { ClickControl(d, IDC_SKIN_CANCEL); }, IDCANCEL},
        {"close", [](CFirmwareResetDlg& d) { ClickControl(d, IDC_SKIN_CLOSE); }, IDCANCEL},
        {"escThenClose",
         [](CFirmwareResetDlg& d) {
             PressKey(d, Qt::Key_Escape);
             EXPECT_TRUE(d.IsWindowVisible());
             ClickControl(d, IDC_SKIN_CLOSE);
         },
         IDCANCEL},
    };
    for (const Way& way : ways) {
        CFirmwareResetDlg dlg(&owner);
        bool listed = false;
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               listed = g_OpenDialogs[0] == dlg.GetSafeHwnd();
                               way.act(dlg);
                           }),
                  way.expected)
            << way.name;
        EXPECT_TRUE(listed) << way.name;
    }
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}

namespace {

// A modeless pairing dialog whose timer the test ticks by hand.
struct Pairing
{
    explicit Pairing(CWnd* owner) : dlg(owner) { dlg.Create(152, owner); }
    ~Pairing()
    {
        if (IsWindow(dlg.GetSafeHwnd())) {
            dlg.DestroyWindow();
        }
    }
    void Tick() { SendMessage(dlg.GetSafeHwnd(), WM_TIMER, CParingDlg::TIMER_PAIRING_POLL, 0); }
    std::string ButtonText() { return dlg.GetControl(IDC_SKIN_OK)->GetText().toStdString(); }
    void Click() { SendMessage(dlg.GetSafeHwnd(), IDC_SKIN_OK, IDC_SKIN_OK, SCE_CLICKED); }
    CParingDlg dlg;
};

} // namespace

TEST_F(ResetPairingProgressTest, PairingWithTheMouseConnectedSucceedsAtTheFirstTick)
{
    g_DeviceConnected = true;
    Pairing p(&owner);
    EXPECT_EQ(g_PairButton, p.dlg.GetControl(IDC_SKIN_OK));
    EXPECT_EQ(p.ButtonText(), "T277");
    p.Click();
    EXPECT_EQ(Describe(owner.log), std::vector<std::string>{"1174 2010 0"});
    EXPECT_EQ(p.ButtonText(), "T278");
    p.Tick();
    EXPECT_EQ(p.dlg.GetState(), PAIRING_DONE);
    EXPECT_EQ(p.ButtonText(), "T282");
    // Done is final: clicks do nothing.
    owner.log.clear();
    p.Click();
    EXPECT_EQ(p.ButtonText(), "T282");
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(ResetPairingProgressTest, PairingWithoutAConnectionAnimatesThenFailsAndAClickWaitsAgain)
{
    g_DeviceConnected = false;
    Pairing p(&owner);
    p.Click();
    std::vector<std::string> texts;
    for (int tick = 1; tick <= 26; ++tick) {
        p.Tick();
        texts.push_back(p.ButtonText());
    }
    EXPECT_EQ(texts[0], "T279");
    EXPECT_EQ(texts[1], "T280");
    EXPECT_EQ(texts[2], "T278");
    EXPECT_EQ(texts[24], "T279"); // tick 25
    EXPECT_EQ(texts[25], "T281"); // the 26th
    EXPECT_EQ(p.dlg.GetState(), PAIRING_FAILED);

    owner.log.clear();
    p.Click();
    EXPECT_EQ(p.dlg.GetState(), PAIRING_RUNNING);
    EXPECT_EQ(p.dlg.GetTickCount(), 0);
    EXPECT_TRUE(owner.log.empty()); // no second pairing request
    // A click while running does nothing.
    p.Tick();
    p.Click();
    EXPECT_EQ(p.dlg.GetTickCount(), 1);
    g_DeviceConnected = true;
    p.Tick();
    EXPECT_EQ(p.ButtonText(), "T282");
}

TEST_F(ResetPairingProgressTest, PairingKeysEnterNothingSpacePairsEscCloses)
{
    g_DeviceConnected = false;
    {
        CParingDlg dlg(&owner);
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               PressKey(dlg, Qt::Key_Return);
                               EXPECT_TRUE(dlg.IsWindowVisible());
                               PressKey(dlg, Qt::Key_Space);
                               EXPECT_EQ(dlg.GetState(), PAIRING_RUNNING);
                               PressKey(dlg, Qt::Key_Escape);
                           }),
                  IDCANCEL);
    }
    EXPECT_EQ(Describe(owner.log), std::vector<std::string>{"1174 0 0"});
    EXPECT_EQ(g_PairButton, nullptr); // gone with the dialog
}

TEST_F(ResetPairingProgressTest, ProgressFillsFromTheLeftAndEndsItselfIgnoringKeys)
{
    CProgressBarDlg dlg(QStringLiteral("Saving"), QStringLiteral("unused"), nullptr);
    std::vector<int> bands;
    QTimer sampler;
    sampler.setInterval(0);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (bands.empty() || bands.back() != dlg.GetBandWidth()) {
            bands.push_back(dlg.GetBandWidth());
        }
    });
    sampler.start();
    bool listed = true;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           listed = g_OpenDialogs[0] == dlg.GetSafeHwnd();
                           PressKey(dlg, Qt::Key_Return);
                           PressKey(dlg, Qt::Key_Escape);
                       }),
              IDOK);
    EXPECT_FALSE(listed);
    EXPECT_EQ(dlg.GetProgress(), 100);
    EXPECT_EQ(dlg.GetBandWidth(), 98 * 429 / 100);
    ASSERT_GE(bands.size(), 2u);
    for (size_t i = 1; i < bands.size(); ++i) {
        EXPECT_GT(bands[i], bands[i - 1]);
    }
}
