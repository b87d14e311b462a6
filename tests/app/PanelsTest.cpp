/*
 * Runs the accordion and the panel layout on the started window. Header clicks go in through the
 * fixture or as pointer events, a layout pass follows, and then the check states, control
 * rectangles and visibility are read back. A click changes the states first; the positions are
 * read after LayoutPanels or RenderFrame has run.
 */
#include "MainWindowFixture.h"

#include "skin/CheckButton.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <set>
#include <string>

namespace {

std::set<int> OpenHeaders(const CQuellixDlg& dlg)
{
    std::set<int> open;
    for (int id : kPanelHeaderIds) {
        if (dlg.Control<CCheckButton>(id)->IsChecked()) {
            open.insert(id);
        }
    }
    return open;
}

struct SequenceCase
{
    const char* name;
    std::vector<int> clicks;
    std::set<int> open;
    // Header tops after the layout pass: lighting, polling, pointer, sensor options.
    int lighting, polling, pointer, sensor;
};

class AccordionSequenceTest : public MainWindowFixture, public ::testing::WithParamInterface<SequenceCase>
{};

TEST_P(AccordionSequenceTest, OpensPanelsAndMovesHeaders)
{
    const SequenceCase& c = GetParam();
    CQuellixDlg& dlg = Open(); // sensor 0x3395: no lift-off header
    // The clicks build on each other and on the default open set, 3001 and 3002; closing both
    // first is how a case starts from nothing.
    for (int id : c.clicks) {
        ClickHeader(dlg, id);
    }
    dlg.LayoutPanels();
    EXPECT_EQ(OpenHeaders(dlg), c.open);
    EXPECT_EQ(dlg.GetControl(IDC_HEADER_LIGHTING)->GetRect().top, c.lighting);
    EXPECT_EQ(dlg.GetControl(IDC_HEADER_POLLING)->GetRect().top, c.polling);
    EXPECT_EQ(dlg.GetControl(IDC_HEADER_POINTER)->GetRect().top, c.pointer);
    EXPECT_EQ(dlg.GetControl(IDC_HEADER_SENSOR)->GetRect().top, c.sensor);
    for (int g = 1; g <= 9; ++g) {
        const bool open = c.open.count(kPanelHeaderIds[g - 1]) != 0;
        // The refresh hides the lighting rows its mode does not use, so an open panel shows its first
        // control at least; a closed one shows none.
        EXPECT_EQ(dlg.Group(g)[0]->IsVisible() != FALSE, open) << "group " << g;
        if (!open) {
            // Every control of a closed group is checked, since one left visible would show over
            // the panels that moved up.
            for (CControlBase* control : dlg.Group(g)) {
                EXPECT_FALSE(control->IsVisible()) << "group " << g;
            }
        }
    }
}

// pollingClosesLighting: the closed lighting panel takes 30, so polling is at 263 + 30 = 293, and
// the open polling panel takes 30 + 180, so the pointer header is at 503.
INSTANTIATE_TEST_SUITE_P(
    Clicks, AccordionSequenceTest,
    ::testing::Values(SequenceCase{"defaults", {}, {3001, 3002}, 263, 463, 493, 523},
                      SequenceCase{"pollingClosesLighting", {3004}, {3001, 3004}, 263, 293, 503, 533},
                      SequenceCase{"closeDpiThenLighting", {3001, 3002}, {}, 67, 97, 127, 157},
                      SequenceCase{
                          "sensorThenPointerFromNothing", {3001, 3002, 3014, 3003}, {3003, 3014}, 67, 97, 127, 267},
                      SequenceCase{"pointerWithDpiOpen", {3002, 3003}, {3001, 3003}, 263, 293, 323, 463}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowFixture, HeaderHandlersActOnClicksOnly)
{
    CQuellixDlg& dlg = Open();
    auto* polling = dlg.Control<CCheckButton>(IDC_HEADER_POLLING);
    // Checks the header without a click, so three headers are open when the pressed notice
    // arrives; had it run the accordion, 3002 would be closed.
    polling->SetCheck(TRUE);
    SendMessage(dlg.GetSafeHwnd(), IDC_HEADER_POLLING, 0, SCE_PRESSED);
    EXPECT_EQ(OpenHeaders(dlg), (std::set<int>{3001, 3002, 3004})); // nothing closed
    EXPECT_FALSE(dlg.Group(kGroupPolling)[1]->IsVisible());
}

TEST_F(MainWindowFixture, APointerClickOnAHeaderRunsTheAccordion)
{
    CQuellixDlg& dlg = Open();
    // The window needs its events handled and a frame drawn before the header's rectangle is read
    // and pointer events are aimed at it.
    QCoreApplication::processEvents();
    dlg.RenderFrame();
    const CPoint c = dlg.GetControl(IDC_HEADER_POLLING)->GetRect().CenterPoint();
    QWindow* window = dlg.widget()->windowHandle();
    QTest::mouseMove(window, QPoint(c.x + 1, c.y)); // Qt drops a move to where the pointer is
    QTest::mouseMove(window, QPoint(c.x, c.y));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(c.x, c.y));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(c.x, c.y));
    EXPECT_EQ(OpenHeaders(dlg), (std::set<int>{3001, 3004}));
    dlg.RenderFrame();
    // 127 is the pointer header's top with all panels closed; the open DPI panel adds 196 and the
    // open polling panel 180.
    EXPECT_EQ(dlg.GetControl(IDC_HEADER_POINTER)->GetRect().top, 127 + 196 + 180);
}

TEST_F(MainWindowFixture, PanelControlsFollowTheirHeader)
{
    CQuellixDlg& dlg = Open();
    ClickHeader(dlg, IDC_HEADER_DPI); // lighting moves up to 67
    dlg.LayoutPanels();
    // The panel's origin is 25 below its header, 67 + 25 = 92, and the control positions below are
    // offsets from it.
    EXPECT_EQ(dlg.m_ptLightingPanel, (DesignPoint{846, 92}));
    const CRect speed = dlg.GetControl(IDC_SPEED_SLIDER)->GetRect();
    EXPECT_EQ(speed, CRect(888, 92 + 67, 1033, 92 + 80));
    // The thumb stays on the track.
    const auto* slider = dlg.Control<CSliderControl>(IDC_SPEED_SLIDER);
    EXPECT_EQ(slider->ThumbRect().top, speed.top);
    EXPECT_EQ(dlg.GetControl(IDC_LIGHTING_COLOUR_FIRST + 3)->GetRect(),
              CRect(846 + 120, 92 + 134, 846 + 141, 92 + 154));
}

} // namespace
