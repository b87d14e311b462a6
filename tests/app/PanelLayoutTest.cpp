/*
 * Checks the layout arithmetic of the panels without a window. Header states are built from sets
 * of header ids, passed through ApplyAccordion or ComputePanelLayout, and compared as open sets,
 * header tops, painted frames and tab places. The expected coordinates are design units, so no
 * scale enters here.
 */
#include "app/PanelLayout.h"
#include "app/ControlIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Marks all nine headers as existing, because ApplyAccordion closes nothing when one is missing.
// Groups count from 1 and the arrays from 0, hence the g - 1 here and below.
HeaderStates AllHeaders(std::set<int> open)
{
    HeaderStates h;
    for (int g = 1; g <= 9; ++g) {
        h.exists[g - 1] = true;
        h.checked[g - 1] = open.count(kPanelHeaderIds[g - 1]) != 0;
    }
    return h;
}

std::set<int> OpenHeaders(const HeaderStates& h)
{
    std::set<int> open;
    for (int g = 1; g <= 9; ++g) {
        if (h.Checked(g)) {
            open.insert(kPanelHeaderIds[g - 1]);
        }
    }
    return open;
}

// The states before the click; the click toggles the header, then the rule runs.
struct AccordionCase
{
    const char* name;
    std::set<int> before;
    int clicked;
    std::set<int> after;
};

class AccordionTest : public ::testing::TestWithParam<AccordionCase>
{};

TEST_P(AccordionTest, LeavesTheExpectedHeadersOpen)
{
    const AccordionCase& c = GetParam();
    HeaderStates h = AllHeaders(c.before);
    const int g = PanelGroupOfHeader(c.clicked);
    // ApplyAccordion expects the state after the click, so the toggle comes first.
    // PanelGroupOfHeader has to give 1 to 9 for the clicked id, or this would index outside the
    // array.
    h.checked[g - 1] = !h.checked[g - 1];
    EXPECT_EQ(OpenHeaders(ApplyAccordion(c.clicked, h)), c.after);
}

// In firstKeptWinsOverLaterOnes the toggle leaves 3001, 3002 and 3004 open; 3002 is kept beside
// the clicked 3001, and 3004 closes.
INSTANTIATE_TEST_SUITE_P(
    Clicks, AccordionTest,
    ::testing::Values(AccordionCase{"pollingClosesLightingKeepsDpi", {3001, 3002}, 3004, {3001, 3004}},
                      AccordionCase{"openingFromNothingOpensOne", {}, 3001, {3001}},
                      AccordionCase{"closingTouchesNoOther", {3001, 3002}, 3001, {3002}},
                      AccordionCase{"sensorKeepsPointer", {3003}, 3014, {3003, 3014}},
                      AccordionCase{"pointerKeepsSensor", {3014}, 3003, {3003, 3014}},
                      AccordionCase{"firstKeptWinsOverLaterOnes", {3002, 3004}, 3001, {3001, 3002}},
                      AccordionCase{"closeListGoesWithAKeptHeader", {3001, 3014}, 3003, {3001, 3003}},
                      AccordionCase{"lightingAfterDpiClosesPolling", {3001, 3004}, 3002, {3001, 3002}},
                      AccordionCase{"firmwareKeepsDebounceLast", {3012}, 3015, {3012, 3015}},
                      AccordionCase{"sensorClosesDebounce", {3001, 3012}, 3014, {3001, 3014}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccordionTest, ClosesNothingWhenAHeaderIsMissing)
{
    HeaderStates h = AllHeaders({3001, 3002, 3004});
    // With all headers present this open set and click would close 3002, as in
    // pollingClosesLightingKeepsDpi; the missing firmware header stops that.
    h.exists[kGroupFirmware - 1] = false;
    EXPECT_EQ(OpenHeaders(ApplyAccordion(3004, h)), (std::set<int>{3001, 3002, 3004}));
}

PanelLayoutInput Column(std::set<int> open, bool liftOff, bool variant)
{
    PanelLayoutInput in;
    in.headers = AllHeaders(std::move(open));
    in.liftOffOption = liftOff;
    in.variant3205 = variant;
    in.showCount = 3;
    in.showList = {0, 1, 2, 3, 4};
    return in;
}

struct ColumnCase
{
    const char* name;
    PanelLayoutInput in;
    float lighting, polling, liftOff, pointer, sensor; // header tops; -1: not placed
};

class ColumnTest : public ::testing::TestWithParam<ColumnCase>
{};

float Top(const HeaderPlacement& p)
{
    // Turns a header that was not placed into -1, so that one comparison checks both placement and
    // position.
    return p.placed ? p.header.y : -1;
}

TEST_P(ColumnTest, PlacesTheHeaders)
{
    const ColumnCase& c = GetParam();
    const PanelLayout l = ComputePanelLayout(c.in);
    EXPECT_EQ(Top(l.lighting), c.lighting);
    EXPECT_EQ(Top(l.polling), c.polling);
    EXPECT_EQ(Top(l.liftOff), c.liftOff);
    EXPECT_EQ(Top(l.pointer), c.pointer);
    EXPECT_EQ(Top(l.sensor), c.sensor);
    EXPECT_EQ(l.hideLiftOffHeader, !c.in.liftOffOption);
    for (const HeaderPlacement* p : {&l.lighting, &l.polling, &l.liftOff, &l.pointer, &l.sensor}) {
        if (p->placed) {
            EXPECT_EQ(p->header.x, 846);
            EXPECT_EQ(p->Origin().y, p->header.y + 25);
        }
    }
}

// Without the variant, a closed panel takes 30 units and an open one adds its own height. In
// defaultPanels the open DPI panel moves lighting from 67 to 263, the open lighting panel moves
// polling by 30 + 170 to 463, and the closed polling panel puts the pointer header at 493.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ColumnTest,
    ::testing::Values(ColumnCase{"defaultPanels", Column({3001, 3002}, false, false), 263, 463, -1, 493, 523},
                      ColumnCase{"allClosedWithLiftOff", Column({}, true, false), 67, 97, 127, 157, 187},
                      ColumnCase{"dpiAndLiftOffOpen", Column({3001, 3011}, true, false), 263, 293, 323, 438, 468},
                      ColumnCase{"pollingAndPointerOpen", Column({3004, 3003}, false, false), 67, 97, -1, 307, 447},
                      ColumnCase{"variantMovesUp", Column({3001}, false, true), 263, 263, -1, 293, 323},
                      ColumnCase{"variantWithLiftOff", Column({3001, 3014}, true, true), 263, 263, 293, 323, 353}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnTest, PaintsTheFramesOfOpenPanels)
{
    // The lighting frame starts at 288, 25 below its header at 263.
    const PanelLayout l = ComputePanelLayout(Column({3001, 3002}, false, false));
    const std::vector<DesignFrame> expected = {{36, 62, 230, 292},  {36, 361, 230, 43},  {36, 435, 230, 82},
                                               {36, 550, 230, 146}, {846, 62, 262, 196}, {846, 288, 262, 170}};
    EXPECT_EQ(l.frames, expected);

    // In the variant the frame at 361 is gone, and polling's frame takes the place where
    // lighting's began.
    const PanelLayout v = ComputePanelLayout(Column({3001, 3004}, false, true));
    const std::vector<DesignFrame> variant = {
        {36, 62, 230, 292}, {36, 435, 230, 82}, {36, 550, 230, 146}, {846, 62, 262, 196}, {846, 288, 262, 180}};
    EXPECT_EQ(v.frames, variant);
}

TEST(ColumnTest, PlacesAtMostFiveTabsInDisplayOrder)
{
    PanelLayoutInput in = Column({}, false, false);
    // Nine are asked for but the list holds five, so five tabs are placed.
    in.showCount = 9;
    in.showList = {4, 3, 2, 1, 0};
    const PanelLayout l = ComputePanelLayout(in);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(l.tabs[4 - i].has_value());
        // showList is reversed: tab 4 comes first at 480 and tab 0 last at 580.
        EXPECT_EQ(l.tabs[4 - i]->top, 480 + 25 * i);
        EXPECT_EQ(l.tabs[4 - i]->left, 300);
    }
    EXPECT_EQ(l.addButton.top, 483 + 125);

    in.showCount = 1;
    const PanelLayout one = ComputePanelLayout(in);
    EXPECT_TRUE(one.tabs[4].has_value());
    EXPECT_FALSE(one.tabs[0].has_value());
    EXPECT_EQ(one.addButton.top, 483 + 75); // never above three rows
}

} // namespace
