#include "PopupHarness.h"
#include "dialogs/DPILockPopup.h"
#include "dialogs/DPIPopup.h"
#include "dialogs/MultimediaPopup.h"
#include "dialogs/OfficePopup.h"
#include "dialogs/ProfilePopup.h"
#include "dialogs/WindowsManagePopup.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr WPARAM kCombo = 2062;

struct SubListCase
{
    const char* name;
    std::function<CPopupList*()> make;
    UINT resultMessage;
    int kind;
    std::vector<std::string> clicks; // what a click on each row sends, in row order
};

template <class Popup> std::function<CPopupList*()> WithImages()
{
    return [] {
        const PopupImagePaths p = PopupImagePaths::Standard();
        return new Popup(p.normal, p.hot, p.subNormal, p.subHot);
    };
}

// clang-format off
const SubListCase kCases[] = {
    {"Dpi", WithImages<CDPIPopup>(), WM_DPI_SUBMENU_SELECTED, PK_DPI,
     {"1041 2062 {T40} 40 02 00", "1041 2062 {T41} 40 03 00", "1041 2062 {T42} 40 01 00"}},
    {"Multimedia", WithImages<CMultimediaPopup>(), WM_MULTIMEDIA_SUBMENU_SELECTED, PK_MULTIMEDIA,
     {"1044 2062 {T45} 80 83 01", "1044 2062 {T46} 80 B6 00", "1044 2062 {T47} 80 B5 00",
      "1044 2062 {T48} 80 B7 00", "1044 2062 {T49} 80 CD 00", "1044 2062 {T50} 80 E2 00",
      "1044 2062 {T51} 80 E9 00", "1044 2062 {T52} 80 EA 00", "1044 2062 {T53} 80 8A 01",
      "1044 2062 {T54} 80 92 01"}},
    {"Office", WithImages<COfficePopup>(), WM_OFFICE_SUBMENU_SELECTED, PK_OFFICE,
     {"1161 2062 {T60} 70 01 06", "1161 2062 {T61} 70 01 19", "1161 2062 {T62} 70 01 1B",
      "1161 2062 {T63} 70 01 04", "1161 2062 {T64} 70 01 11", "1161 2062 {T65} 70 01 16",
      "1161 2062 {T66} 70 01 13", "1161 2062 {T67} 70 08 08", "1161 2062 {T68} 70 01 1D"}},
    {"Windows", WithImages<CWindowsManagePopup>(), WM_WINDOWS_SUBMENU_SELECTED, PK_WINDOWS,
     {"1158 2062 {T75} 80 94 01", "1158 2062 {T76} 70 04 3D", "1158 2062 {T77} 70 08 07",
      "1158 2062 {T78} 70 08 15", "1158 2062 {T79} 70 08 51", "1158 2062 {T80} 70 08 52"}},
    {"Profile", [] { return new CProfilePopup(); }, WM_PROFILE_SUBMENU_SELECTED, PK_PROFILE_SUB,
     {"1031 2062 {} 10 00 00", "1031 2062 {} 11 00 00", "1031 2062 {} 12 00 00"}},
};
// clang-format on

class SubListTest : public ::testing::TestWithParam<SubListCase>
{
protected:
    LanguageFixture language;
};

} // namespace

TEST_P(SubListTest, EachRowReturnsItsFunctionAndTheListStaysOpen)
{
    const SubListCase& c = GetParam();
    PopupOpener opener{{c.resultMessage}};
    CPopupList* popup = opener.Open(c.make(), c.resultMessage, kCombo);
    ASSERT_EQ(popup->Items().size(), c.clicks.size());
    for (size_t i = 0; i < c.clicks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(popup->Items()[i].hasSubList);
        // Hovering sends nothing; a click sends only the result.
        EXPECT_EQ(opener.ClickAt(Centre(popup->Items()[i].rect)), std::vector<std::string>{c.clicks[i]});
    }
    EXPECT_TRUE(popup->IsWindowVisible());
    opener.log.clear();
    ActivateWindow(&opener);
    EXPECT_EQ(Describe(opener.log),
              std::vector<std::string>{std::to_string(PopupClosedMessage(c.kind)) + " 2062 " + std::to_string(c.kind)});
}

INSTANTIATE_TEST_SUITE_P(All, SubListTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfilePopupTest, CaptionsAreItsOwnAndIdsStartAt18)
{
    LanguageFixture language;
    PopupOpener opener{{WM_PROFILE_SUBMENU_SELECTED}};
    CPopupList* popup = opener.Open(new CProfilePopup(), WM_PROFILE_SUBMENU_SELECTED, kCombo);
    ASSERT_EQ(popup->Items().size(), 3u);
    EXPECT_EQ(popup->Items()[0].text, "Profile Cycle");
    EXPECT_EQ(popup->Items()[1].text, "Profile Up");
    EXPECT_EQ(popup->Items()[2].text, "Profile Down");
    EXPECT_EQ(popup->Items()[0].id, 18);
    // The hot row is filled with the highlight colour.
    opener.MoveTo(Centre(popup->Items()[1].rect));
    EXPECT_EQ(FromQColor(popup->Frame().pixelColor(3, popup->Items()[1].rect.top + 2)), COLORREF(0xDEA035));
    EXPECT_EQ(FromQColor(popup->Frame().pixelColor(3, popup->Items()[0].rect.top + 2)), RGB(0, 0, 0));
}

namespace {

struct DpiLockCase
{
    const char* name;
    uint16_t sensor;
    std::vector<uint8_t> codes; // rows 200 to 1200
};

// clang-format off
const DpiLockCase kDpiLockCases[] = {
    {"s3212", 0x3212, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
    {"s3311", 0x3311, {0x04, 0x06, 0x09, 0x0B, 0x0E, 0x10, 0x12, 0x15, 0x17, 0x19, 0x1C}},
    {"s3325", 0x3325, {0x04, 0x06, 0x08, 0x0B, 0x0D, 0x0F, 0x12, 0x14, 0x16, 0x19, 0x1B}},
    {"s3335", 0x3335, {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}},
    {"s0205", 0x0205, {0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x18}},
    {"s0301", 0x0301, {0x05, 0x08, 0x0A, 0x0D, 0x0F, 0x12, 0x14, 0x17, 0x19, 0x1C, 0x1E}},
    {"s3950", 0x3950, {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x13, 0x15}},
    {"s3205", 0x3205, {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x13, 0x15}},
    {"unlisted", 0x1234, {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x13, 0x15}},
};
// clang-format on

class DpiLockPopupTest : public ::testing::TestWithParam<DpiLockCase>
{
protected:
    LanguageFixture language;
    uint16_t savedSensor = g_SensorId;
    ~DpiLockPopupTest() override { g_SensorId = savedSensor; }
};

} // namespace

TEST_P(DpiLockPopupTest, EachValueReturnsTheSensorsCodeWithTheLockText)
{
    const DpiLockCase& c = GetParam();
    PopupOpener opener{{WM_DPILOCK_SUBMENU_SELECTED}};
    const PopupImagePaths p = PopupImagePaths::Standard();
    CPopupList* popup =
        opener.Open(new CDPILockPopup(p.normal, p.hot, p.subNormal, p.subHot), WM_DPILOCK_SUBMENU_SELECTED, kCombo);
    ASSERT_EQ(popup->Items().size(), 11u);
    // The sensor is read at the click: one reported while the list is open counts.
    g_SensorId = c.sensor;
    for (size_t i = 0; i < 11; ++i) {
        const std::string value = std::to_string(200 + 100 * i);
        EXPECT_EQ(popup->Items()[i].text.toStdString(), value);
        char codes[32];
        std::snprintf(codes, sizeof codes, "50 %02X 00", c.codes[i]);
        EXPECT_EQ(opener.ClickAt(Centre(popup->Items()[i].rect)),
                  std::vector<std::string>{"1155 2062 {T36-" + value + "} " + codes})
            << value;
    }
    EXPECT_EQ(DpiLockCode(c.sensor, 0), 0);
    EXPECT_EQ(DpiLockCode(c.sensor, 12), 0);
}

INSTANTIATE_TEST_SUITE_P(All, DpiLockPopupTest, ::testing::ValuesIn(kDpiLockCases),
                         [](const auto& info) { return std::string(info.param.name); });
