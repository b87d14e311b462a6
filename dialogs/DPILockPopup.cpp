/*
 * Lists the DPI values for the lock function and turns the chosen row into the code that the
 * current sensor uses for it. The codes differ between sensors, so DpiLockCode looks them up by
 * sensor id and row, with one shared table for sensors that are not listed.
 */
#include "dialogs/DPILockPopup.h"

#include "settings/Globals.h"
#include "settings/KeyTables.h"
#include "settings/Language.h"

#include <array>

namespace {

constexpr size_t kRows = 11;
// One sensor's codes, with row 1 at index 0.
struct SensorCodes
{
    uint16_t sensorId;
    std::array<uint8_t, kRows> codes; // 200 to 1200 DPI
};
// clang-format off
constexpr std::array<SensorCodes, 6> kSensorCodes = {{
    {0x3212, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
    {0x3311, {0x04, 0x06, 0x09, 0x0B, 0x0E, 0x10, 0x12, 0x15, 0x17, 0x19, 0x1C}},
    {0x3325, {0x04, 0x06, 0x08, 0x0B, 0x0D, 0x0F, 0x12, 0x14, 0x16, 0x19, 0x1B}},
    {0x3335, {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}},
    {0x0205, {0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x18}},
    {0x0301, {0x05, 0x08, 0x0A, 0x0D, 0x0F, 0x12, 0x14, 0x17, 0x19, 0x1C, 0x1E}},
}};
// Every other sensor.
constexpr std::array<uint8_t, kRows> kOtherCodes = {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F, 0x11, 0x13, 0x15};
// clang-format on
constexpr int kDpiLockText = 36;

} // namespace

// Finds the sensor by a linear search and takes the code at row - 1. For row 4, sensor 0x3325
// gives 0x0B and an unlisted sensor gives 0x07. A result of 0 does not prove that the row was out
// of range, since sensor 0x3212 has 0 for rows 1 to 5.
uint8_t DpiLockCode(uint16_t sensorId, int row)
{
    if (row < 1 || row > int(kRows)) {
        return 0;
    }
    for (const SensorCodes& s : kSensorCodes) {
        if (s.sensorId == sensorId) {
            return s.codes[size_t(row - 1)];
        }
    }
    return kOtherCodes[size_t(row - 1)];
}

CDPILockPopup::CDPILockPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot)
    : CPopupList(PK_DPI_LOCK, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
}

void CDPILockPopup::InitItems()
{
    for (size_t i = 0; i < g_DpiLockValueNames.size(); ++i) {
        // The id is the 1-based row that DpiLockCode expects, so the names must stand in the same
        // order as the codes.
        AddItem(QString::fromStdU16String(g_DpiLockValueNames[i]), int(i) + 1);
    }
}

void CDPILockPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void CDPILockPopup::OnItemClicked(const PopupItem& item)
{
    // The sensor is read now: a sensor change reported while the list is open counts.
    const QString text = QString::fromStdU16String(LanguageText(kDpiLockText)) + QLatin1Char('-') + item.text;
    // The result text joins the function's caption and the value with a hyphen, so it can be
    // understood without the list.
    SendResult(text, 0x50, DpiLockCode(g_SensorId, item.id), 0);
}
