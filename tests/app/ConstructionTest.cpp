/*
 * Checks that the main window creates the right controls by comparing them with text tables of
 * ids, classes, groups, boxes and flags. The tables are parsed into rows, the DPI columns are
 * computed, and a layout can replace rows by id before the comparison. Rows and controls are
 * matched by index, so the order of the tables is as much a part of the test as their contents.
 * The parameterised test does this for two layouts at three scales, and the FrameTest cases look
 * at single facts such as shared ids, texts and cleared globals.
 */
#include "MainWindowFixture.h"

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

#include <functional>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// The controls as the window's design lists them, with DPI and lighting open and a sensor with
// the lift-off option (0x3335). Origins: C client; L lighting (846, 288); P polling (846, 488);
// F lift-off (846, 518); W pointer (846, 548); S sensor options (846, 578). Flags: h hidden,
// c checked, d disabled, b the picture drawn for every sensor but 0x3395, a the one for 0x3395.
constexpr const char* kFrame = R"(
3400 Img 0 C 457 171 672 569 a
3400 Img 0 C 457 171 672 569 b
3400 Img 0 C 552 570 582 590 h
3400 Img 0 C 454 10 684 60 h
3409 Img 0 C 642 171 692 221 h
3410 Img 0 C 642 171 692 221 h
3408 Img 0 C 642 171 692 221 h
3024 Txt 0 C 470 600 670 618 h
3406 Bat 0 C 80 445 110 506 d
3405 Txt 0 C 115 492 155 510 d
3401 Img 0 C 165 453 173 461 d
3402 Txt 0 C 180 451 320 469 d
3401 Img 0 C 165 474 173 482 d
3402 Txt 0 C 180 472 320 490 d
3401 Img 0 C 165 496 173 504 d
3402 Txt 0 C 180 494 320 512 d
3500 Pow 0 C 81 550 221 634 h
3534 Img 0 C 81 570 226 573 d
3533 Sld 0 C 81 565 226 578
3407 Txt 0 C 36 580 266 598 d
3536 Img 0 C 81 620 226 623 d
3535 Sld 0 C 81 615 226 628
3537 Txt 0 C 36 630 266 648 d
3501 Chk 0 C 61 658 76 673 c
3538 Txt 0 C 81 658 281 676 d
3504 Chk 0 C 50 678 65 693 hc
3402 Txt 0 C 70 678 270 696 hd
2001 Btn 0 C 1092 12 1107 27
2002 Btn 0 C 1072 12 1087 27
3400 Img 0 C 52 82 73 101 d
3400 Img 0 C 52 112 73 131 d
3400 Img 0 C 52 141 73 160 d
3400 Img 0 C 52 170 73 189 d
3400 Img 0 C 52 199 73 218 d
3400 Img 0 C 52 228 73 247 d
3400 Img 0 C 52 257 73 276 d
3400 Img 0 C 52 286 73 305 d
3400 Img 0 C 52 315 73 334 d
2013 Cmb 0 C 82 81 244 102
2014 Cmb 0 C 82 111 244 132
2015 Cmb 0 C 82 140 244 161
2016 Cmb 0 C 82 169 244 190
2017 Cmb 0 C 82 198 244 219
2018 Cmb 0 C 82 227 244 248
2019 Cmb 0 C 82 256 244 277
2020 Cmb 0 C 82 285 244 306
2021 Cmb 0 C 82 314 244 335
2062 Btn 0 C 36 370 266 395
3100 Cmb 0 C 42 450 204 471 h
2049 Tab 0 C 300 480 462 501 h
2050 Tab 0 C 300 505 462 526 h
2051 Tab 0 C 300 530 462 551 h
2052 Tab 0 C 50 555 212 576 h
2053 Tab 0 C 50 580 212 601 h
2071 Btn 0 C 300 558 346 578 h
2068 Btn 0 C 182 634 228 654 h
2069 Btn 0 C 112 634 158 654 h
2070 Btn 0 C 42 634 88 654 h
3008 Chk 0 C 36 37 266 62 d
3007 Chk 0 C 36 410 266 435 d
3010 Chk 0 C 36 525 266 550 d
3009 Chk 0 C 36 448 266 473 hd
3001 Chk 0 C 846 37 1108 62 c
3002 Chk 0 C 846 263 1108 288 c
3003 Chk 0 C 846 523 1108 548
3011 Chk 0 C 846 493 1108 518
3012 Chk 0 C 719 157 981 182 h
3014 Chk 0 C 846 553 1108 578
3013 Chk 0 C 719 247 981 272 h
3015 Chk 0 C 719 277 981 302 h
3004 Chk 0 C 846 463 1108 488
2047 Btn 0 C 913 611 982 631 h
2045 Btn 0 C 1040 700 1109 720
3502 Btn 0 C 36 700 105 720
3021 Txt 0 C 150 702 360 720 d
3503 Lnk 0 C 463 660 663 678
)";

// The rows of groups 2 to 9 in the order the test collects them, with group 8 ahead of 7. A row
// reads id, class, group, origin, left, top, right, bottom and flags. Boxes are relative to the
// origin: the first one, 40 11 229 36 at L (846, 288), lies at 886, 299, 1075, 324 in the client
// at scale 1.
constexpr const char* kPanels = R"(
3120 Cmb 2 L 40 11 229 36
3162 Txt 2 L 42 42 132 60 d
3191 Img 2 L 42 72 187 75 d
3220 Sld 2 L 42 67 187 80
3230 Txt 2 L 195 64 235 82 d
3163 Txt 2 L 42 42 132 60 d
3190 Img 2 L 42 72 187 75 d
3200 Sld 2 L 42 67 187 80
3210 Txt 2 L 195 64 226 82 d
3161 Txt 2 L 42 107 252 125 d
3180 CCk 2 L 42 134 63 154
3181 CCk 2 L 68 134 89 154
3182 CCk 2 L 94 134 115 154
3183 CCk 2 L 120 134 141 154
3184 CCk 2 L 146 134 167 154
3185 CCk 2 L 172 134 193 154
3186 CCk 2 L 198 134 219 154
3187 CCk 2 L 224 134 245 154
3164 Txt 2 L 42 87 132 105 d
3240 Rad 2 L 42 114 71 132
3250 Rad 2 L 81 114 110 132
3330 Btn 3 W 20 30 235 75
3133 Txt 3 W 20 7 220 25 hd
3139 Img 3 W 20 36 205 39 hd
2043 Sld 3 W 20 31 205 44 h
3130 Txt 3 W 215 29 246 46 hd
3134 Txt 3 W 36 54 236 72 hd
2030 Chk 3 W 20 57 31 68 h
3135 Txt 3 W 20 90 220 108 hd
3137 Txt 3 W 40 119 240 137 hd
2009 Rad 3 W 18 121 33 136 h
3136 Txt 3 W 40 166 240 184 hd
2010 Rad 3 W 18 168 33 183 h
3131 Txt 3 W 215 143 246 160 hd
3140 Img 3 W 20 150 205 153 hd
2041 Sld 3 W 20 145 205 158 h
3138 Txt 3 W 20 200 220 218 hd
3141 Img 3 W 20 234 205 237 hd
2044 Sld 3 W 20 229 205 242 h
3132 Txt 3 W 215 225 246 242 hd
3110 Cmb 4 C 749 182 938 207 h
3030 Rad 4 P 59 20 131 92
3031 Rad 4 P 59 92 131 164
3032 Rad 4 P 131 92 203 164
3033 Rad 4 P 131 20 203 92
3142 Txt 4 P 88 83 173 101 hd
3143 Txt 4 P 88 83 173 101 hd
3144 Txt 4 P 88 83 173 101 hd
3145 Txt 4 P 88 83 173 101 hd
3034 Rad 4 P 55 30 70 45 h
3035 Rad 4 P 185 30 200 45 h
3036 Rad 4 P 55 80 70 95 h
3037 Rad 4 P 185 80 200 95 h
3038 Rad 4 P 55 130 70 145 h
3039 Rad 4 P 120 130 135 145 h
3040 Rad 4 P 185 130 200 145 h
3146 Txt 4 P 0 50 130 68 hd
3147 Txt 4 P 130 50 260 68 hd
3148 Txt 4 P 0 100 130 118 hd
3149 Txt 4 P 130 100 260 118 hd
3150 Txt 4 P 0 150 130 168 hd
3151 Txt 4 P 65 150 195 168 hd
3152 Txt 4 P 130 150 260 168 hd
3510 Rad 5 F 80 27 95 42
3511 Rad 5 F 160 27 175 42
3520 Txt 5 F 64 47 111 65 d
3521 Txt 5 F 144 47 191 65 d
3531 Img 6 C 761 224 906 227 d
3530 Sld 6 C 888 219 1033 232
3532 Txt 6 C 914 216 945 234 d
3540 Chk 8 S 20 10 35 25 c
3543 Txt 8 S 40 12 140 30 d
3541 Chk 8 S 20 35 35 50 c
3544 Txt 8 S 40 37 140 55 d
3542 Chk 8 S 20 60 35 75 c
3545 Txt 8 S 40 62 140 80 d
2054 Btn 7 C 789 279 858 299
2055 Btn 9 C 789 309 858 329
)";

// One expected control. The box holds left, top, right and bottom before scaling, relative to the
// origin letter, and flags stays empty for a row that ends after its box.
struct Row
{
    int id = 0;
    std::string cls;
    int group = 0;
    char origin = 'C';
    float box[4] = {};
    std::string flags;
};

// The DPI panel's five families of eight columns, 36 units apart; columns 7 and 8 hidden, and
// every vertical slider.
std::vector<Row> DpiRows()
{
    struct Family
    {
        int first;
        const char* cls;
        float box[4];
        bool alwaysHidden;
    };
    const Family families[] = {{3260, "Chk", {881, 226, 892, 237}, false},
                               {3270, "Col", {874, 240, 900, 252}, false},
                               {3280, "VSl", {883, 75, 890, 207}, true},
                               {3300, "Bar", {883, 75, 890, 207}, false},
                               {3290, "Dpi", {874, 212, 900, 223}, false}};
    std::vector<Row> rows;
    // The family is the outer loop, so all eight columns of one family come before the next
    // family, which is the order the controls are compared in.
    for (const Family& f : families) {
        for (int k = 0; k < 8; ++k) {
            const float dx = 36.0f * float(k);
            // For the first family and k = 2, dx is 72: the id is 3262 and the box 953, 226, 964,
            // 237. Only the two horizontal edges move.
            Row r{f.first + k, f.cls, 1, 'C', {f.box[0] + dx, f.box[1], f.box[2] + dx, f.box[3]}, ""};
            // k counts from 0, so 6 and 7 are the last two columns; in the first family they are
            // ids 3266 and 3267.
            if (f.alwaysHidden || k >= 6) {
                r.flags = "h";
            }
            rows.push_back(r);
        }
    }
    return rows;
}

std::vector<Row> Parse(const char* text)
{
    std::vector<Row> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The raw strings begin with a line break right after the opening bracket, which yields an
        // empty first line.
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        Row r;
        // The fields are separated by blanks and read in column order. The flags come last because
        // they may be absent: that read then fails and leaves the string empty, while the row is
        // still kept.
        fields >> r.id >> r.cls >> r.group >> r.origin >> r.box[0] >> r.box[1] >> r.box[2] >> r.box[3] >> r.flags;
        rows.push_back(r);
    }
    return rows;
}

// Puts the rows in creation order: 76 of the frame, 40 of the DPI panel (five families of eight)
// and 78 of the other panels. A new control has to be entered at the place where the window
// creates it, or the rows after it are compared with the wrong controls.
std::vector<Row> ExpectedRows()
{
    std::vector<Row> rows = Parse(kFrame);
    const std::vector<Row> dpi = DpiRows();
    rows.insert(rows.end(), dpi.begin(), dpi.end());
    const std::vector<Row> panels = Parse(kPanels);
    rows.insert(rows.end(), panels.begin(), panels.end());
    return rows;
}

// Tells whether a control is of the class a table abbreviation stands for. dynamic_cast also
// accepts a class derived from the named one, so this is not an exact type match.
bool IsClass(const CControlBase* c, const std::string& cls)
{
    // Built once, on the first call. An abbreviation that is not in the map makes `at` throw,
    // which fails the test instead of letting a mistyped row pass.
    static const std::map<std::string, std::function<bool(const CControlBase*)>> kinds = {
        {"Img", [](auto* c) { return dynamic_cast<const CStaticImage*>(c) != nullptr; }},
        {"Txt", [](auto* c) { return dynamic_cast<const CStaticText*>(c) != nullptr; }},
        {"Bat", [](auto* c) { return dynamic_cast<const CBattery*>(c) != nullptr; }},
        {"Pow", [](auto* c) { return dynamic_cast<const CPowerManageButton*>(c) != nullptr; }},
        {"Sld", [](auto* c) { return dynamic_cast<const CSliderControl*>(c) != nullptr; }},
        {"VSl", [](auto* c) { return dynamic_cast<const CVerticalSliderControl*>(c) != nullptr; }},
        {"Bar", [](auto* c) { return dynamic_cast<const CDPIValueShowControl*>(c) != nullptr; }},
        {"Chk", [](auto* c) { return dynamic_cast<const CCheckButton*>(c) != nullptr; }},
        {"Btn", [](auto* c) { return dynamic_cast<const CImageButton*>(c) != nullptr; }},
        {"Cmb", [](auto* c) { return dynamic_cast<const CComboButton*>(c) != nullptr; }},
        {"Tab", [](auto* c) { return dynamic_cast<const CTabControl*>(c) != nullptr; }},
        {"Lnk", [](auto* c) { return dynamic_cast<const CLinkButton*>(c) != nullptr; }},
        {"Rad", [](auto* c) { return dynamic_cast<const CRadioButton*>(c) != nullptr; }},
        {"Col", [](auto* c) { return dynamic_cast<const CColorSelectButton*>(c) != nullptr; }},
        {"CCk", [](auto* c) { return dynamic_cast<const CColorSelectCheckButton*>(c) != nullptr; }},
        {"Dpi", [](auto* c) { return dynamic_cast<const CDPIRadioButton*>(c) != nullptr; }},
    };
    return kinds.at(cls)(c);
}

// Sensor 0x3205 has no lift-off option and takes the layout without the lighting panel: the
// lighting header, its panel and the left column's lighting rows (RGB-off slider, move-lighting
// check) are hidden and so is the macro manager button; the column below DPI moves up by the
// lighting slot and by the lift-off slot, whose header keeps its creation place. These rows
// replace the default table's rows of the same id.
constexpr const char* kVariantRows = R"(
3536 Img 0 C 81 620 226 623 hd
3535 Sld 0 C 81 615 226 628 h
3537 Txt 0 C 36 630 266 648 hd
3501 Chk 0 C 61 658 76 673 hc
3538 Txt 0 C 81 658 281 676 hd
2062 Btn 0 C 36 370 266 395 h
3002 Chk 0 C 846 263 1108 288 h
3011 Chk 0 C 719 127 981 152 h
3004 Chk 0 C 846 263 1108 288
3003 Chk 0 C 846 293 1108 318
3014 Chk 0 C 846 323 1108 348
)";

using Origins = std::map<char, std::pair<float, float>>;

// One case of the construction test: the sensor to start with, the rows that differ from the
// default table, and where each panel is expected.
struct Layout
{
    // Becomes the first part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    uint16_t sensor;
    const char* overrides;
    // Keyed by the origin letter of the rows, in unscaled client units.
    Origins origins;      // a panel without an origin is never laid out: its rectangles are not checked
    int lastVisibleGroup; // groups 0 to this one are visible as created
};

// DPI open in both; lighting open only in the default layout.
const Layout kDefaultLayout{
    "s3335",
    0x3335,
    "",
    {{'C', {0, 0}}, {'L', {846, 288}}, {'P', {846, 488}}, {'F', {846, 518}}, {'W', {846, 548}}, {'S', {846, 578}}},
    2};
// There is no entry for F, so the boxes of group 5 are not compared, though its ids, classes and
// states are. P stands at 288, where L stands too, 200 above its default 488. W and S are 230
// higher than by default: those 200 and another 30 for the lift-off slot.
const Layout kVariantLayout{"s3205",
                            0x3205,
                            kVariantRows,
                            {{'C', {0, 0}}, {'L', {846, 288}}, {'P', {846, 288}}, {'W', {846, 318}}, {'S', {846, 348}}},
                            1};

// Gives the default rows with the layout's own rows put in their place. A row is overwritten where
// it stands, so the creation order is kept even when its box moves to another part of the column.
std::vector<Row> ExpectedRows(const Layout& layout)
{
    std::vector<Row> rows = ExpectedRows();
    for (const Row& o : Parse(layout.overrides)) {
        int replaced = 0;
        for (Row& r : rows) {
            if (r.id == o.id) {
                r = o;
                ++replaced;
            }
        }
        // A count of 0 means the id is not in the default table. More than 1 means the id is
        // shared, as 3400 is by many pictures, and the override would have overwritten all of
        // them.
        EXPECT_EQ(replaced, 1) << o.id;
    }
    return rows;
}

int Px(float origin, float v, float s)
{
    return int((origin + v) * s);
}

// The parameter is a layout and a scale. The layout is passed by address, which stays valid
// because both layouts are constants at namespace scope.
class ConstructionTest : public MainWindowFixture,
                         public ::testing::WithParamInterface<std::tuple<const Layout*, float>>
{};

TEST_P(ConstructionTest, EveryControlHasItsClassGroupRectangleAndState)
{
    const auto [layout, s] = GetParam();
    Prepare(s, layout->sensor);
    CQuellixDlg& dlg = Open(false); // the states as created, the rectangles as laid out

    std::vector<std::pair<int, CControlBase*>> created;
    // Group 8 is taken before 7, as in the panel table; with plain ascending order the indexes of
    // the two lists would no longer match.
    for (int g : {0, 1, 2, 3, 4, 5, 6, 8, 7, 9}) {
        for (CControlBase* c : dlg.Group(g)) {
            created.emplace_back(g, c);
        }
    }
    const std::vector<Row> rows = ExpectedRows(*layout);
    // 76 + 40 + 78 rows. This guards the tables themselves, so a row lost from them is noticed
    // even if the window lost the same control.
    ASSERT_EQ(rows.size(), 194u);
    // Has to be an ASSERT: the loop below indexes `created` by row number and would run past its
    // end if controls were missing.
    ASSERT_EQ(created.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const auto [group, c] = created[i];
        // The row number is given besides the id because several controls share an id, for example
        // 3401 and 3402.
        SCOPED_TRACE(testing::Message() << "row " << i << " id " << r.id);
        EXPECT_EQ(c->GetId(), r.id);
        EXPECT_TRUE(IsClass(c, r.cls)) << r.cls;
        EXPECT_EQ(group, r.group);
        // A row whose origin the layout does not list skips only the rectangle check.
        if (const auto origin = layout->origins.find(r.origin); origin != layout->origins.end()) {
            const auto [ox, oy] = origin->second;
            const CRect expected(Px(ox, r.box[0], s), Px(oy, r.box[1], s), Px(ox, r.box[2], s), Px(oy, r.box[3], s));
            EXPECT_EQ(c->GetRect(), expected);
        }

        const bool hidden = r.flags.find('h') != std::string::npos;
        // Shown and visible are two separate states: h concerns the control itself, while
        // visibility follows its group. Row 3330 has no h, so it is expected shown, yet not
        // visible, because group 3 is past the last visible group in both layouts.
        EXPECT_EQ(c->IsShown() != FALSE, !hidden);
        bool visible = r.group <= layout->lastVisibleGroup;
        // Neither layout uses that sensor, so this picture is expected invisible in every run. The
        // b picture keeps its group's value and needs no branch.
        if (r.flags.find('a') != std::string::npos) {
            visible = false; // the 0x3395 picture
        }
        EXPECT_EQ(c->IsVisible() != FALSE, visible);
        // The c flag is compared for check buttons alone; on a row of another class it would go
        // unnoticed.
        if (const auto* check = dynamic_cast<const CCheckButton*>(c)) {
            EXPECT_EQ(check->IsChecked() != FALSE, r.flags.find('c') != std::string::npos);
        }
        // Pictures, texts and the battery disable themselves; of the rest only the section titles start so.
        const bool statics = r.cls == "Img" || r.cls == "Txt" || r.cls == "Bat";
        // Row 3024 carries only h and is still expected disabled, being a text, while check 3008
        // is expected so because of its d.
        EXPECT_EQ(c->IsDisabled() != FALSE, statics || r.flags.find('d') != std::string::npos);
    }
}

// Two layouts at three scales make six runs.
INSTANTIATE_TEST_SUITE_P(Scales, ConstructionTest,
                         ::testing::Combine(::testing::Values(&kDefaultLayout, &kVariantLayout),
                                            ::testing::Values(1.0f, 1.5f, 2.0f)),
                         [](const auto& info) {
                             // The scale is multiplied by 10 because a test name cannot contain a
                             // point: the default layout at 1.5 is called s3335_x15.
                             return std::string(std::get<0>(info.param)->name) + "_x" +
                                    std::to_string(int(std::get<1>(info.param) * 10));
                         });

using FrameTest = MainWindowFixture;

TEST_F(FrameTest, TruncatesEachCoordinateOnItsOwn)
{
    Prepare(1.5f, 0x3395);
    CQuellixDlg& dlg = Open();
    // The unscaled box is 1092, 12, 1107, 27. Its right edge comes to 1660.5 and its bottom to
    // 40.5, and both are cut down. The size is a result of the edges and is not scaled by itself.
    EXPECT_EQ(dlg.GetControl(IDC_EXIT)->GetRect(), CRect(1638, 18, 1660, 40));
}

TEST_F(FrameTest, SharedIdsFindTheFirstAndTheMousePictureFollowsTheSensor)
{
    CQuellixDlg& dlg = Open(); // sensor 0x3395
    // Looking up a shared id yields the first control created with it. In the frame table, 3400
    // first stands at index 0, 3401 at 10 and 3402 at 11.
    EXPECT_EQ(dlg.GetControl(IDC_STATIC_IMAGE), dlg.Group(0)[0]);
    EXPECT_EQ(dlg.GetControl(IDC_BATTERY_DOT), dlg.Group(0)[10]);
    EXPECT_EQ(dlg.GetControl(IDC_STATIC_LABEL), dlg.Group(0)[11]);
    EXPECT_EQ(g_MousePictureA, dlg.Group(0)[0]);
    EXPECT_EQ(g_MousePictureB, dlg.Group(0)[1]);
    EXPECT_TRUE(g_MousePictureA->IsVisible());
    EXPECT_FALSE(g_MousePictureB->IsVisible());
    EXPECT_FALSE(dlg.GetControl(IDC_HEADER_LIFT_OFF)->IsShown()); // no lift-off option
    EXPECT_EQ(g_PanelHeaders[0], dlg.GetControl(IDC_HEADER_FIRMWARE));
    EXPECT_EQ(g_PanelHeaders[8], dlg.GetControl(IDC_HEADER_DPI));

    CRect client;
    dlg.GetClientRect(&client);
    // Creating the controls a second time must replace the first set: the groups still hold 76 and
    // 40 controls, not twice as many.
    dlg.CreateControls(client);
    EXPECT_EQ(dlg.Group(0).size(), 76u);
    EXPECT_EQ(dlg.Group(1).size(), 40u);

    // Destroys the window, so `dlg` must not be used after this. The globals point at controls the
    // window owned and have to be null afterwards, or they would dangle into the next test.
    m_dlg.reset();
    EXPECT_EQ(g_MousePictureA, nullptr);
    EXPECT_EQ(g_PanelHeaders[8], nullptr);
}

TEST_F(FrameTest, TextsComeFromTheLanguageAndTheTable)
{
    CQuellixDlg& dlg = Open();
    // The number after # is that of the language text, so these checks show which entry a control
    // uses. The version is appended to text 3 after a colon, while 4000Hz further down is a plain
    // text with no entry number.
    EXPECT_EQ(dlg.Control<CStaticText>(IDC_VERSION_TEXT)->GetLabel(), QStringLiteral("#3:1.1"));
    EXPECT_EQ(dlg.Control<CStaticText>(IDC_STATUS_TEXT)->GetLabel(), QStringLiteral("#284"));
    EXPECT_EQ(dlg.Control<CCheckButton>(IDC_HEADER_POLLING)->GetText(), QStringLiteral("#13"));
    EXPECT_EQ(dlg.Control<CImageButton>(IDC_PROFILE_BUTTON)->GetText(), QStringLiteral("#1"));
    EXPECT_EQ(dlg.Control<CStaticText>(3151)->GetLabel(), QStringLiteral("4000Hz"));
    EXPECT_EQ(dlg.Control<CLinkButton>(IDC_WEB_LINK)->GetText(), QStringLiteral("#330"));
}

TEST_F(FrameTest, TheVariantHidesTheLightingPanelAndMovesTheColumnUp)
{
    Prepare(1.0f, 0x3205);
    CQuellixDlg& dlg = Open();
    EXPECT_TRUE(dlg.m_bSensor3205Variant);
    // The controls the variant hides apart from the lift-off header, which the test for sensor
    // 0x3395 covers.
    for (int id : {IDC_RGB_OFF_BAR, IDC_RGB_OFF_SLIDER, IDC_RGB_OFF_TEXT, IDC_MOVE_LIGHTING_CHECK,
                   IDC_MOVE_LIGHTING_TEXT, IDC_MACRO_MANAGER, IDC_HEADER_LIGHTING}) {
        EXPECT_FALSE(dlg.GetControl(id)->IsShown()) << id;
    }
    EXPECT_FALSE(dlg.Control<CCheckButton>(IDC_HEADER_LIGHTING)->IsChecked());
    // Hiding the header is not enough: the controls of its panel must be invisible as well, or
    // they would be left standing without a title.
    for (CControlBase* c : dlg.Group(kGroupLighting)) {
        EXPECT_FALSE(c->IsVisible());
    }
    EXPECT_TRUE(dlg.Group(kGroupDpi)[0]->IsVisible());
    EXPECT_TRUE(g_MousePictureB->IsVisible());
    // The sum is 263, the top of row 3004 in the variant's rows; by default that header stands at
    // 463.
    EXPECT_EQ(dlg.GetControl(IDC_HEADER_POLLING)->GetRect().top, 67 + 196);

    // Leaving the variant shows the controls again and leaves the header's check alone.
    dlg.m_bSensor3205Variant = FALSE;
    // The flag is a plain field, so this call is what makes the controls follow it.
    dlg.UpdateLightingPanelVisibility();
    EXPECT_TRUE(dlg.GetControl(IDC_HEADER_LIGHTING)->IsShown());
    EXPECT_TRUE(dlg.GetControl(IDC_MACRO_MANAGER)->IsShown());
    // The header is back but unchecked, so the return from the variant does not tick the lighting
    // panel open by itself.
    EXPECT_FALSE(dlg.Control<CCheckButton>(IDC_HEADER_LIGHTING)->IsChecked());
}

} // namespace
