/*
 * Runs ParseReportDescriptor on hand-made byte arrays and on the descriptors the simulated mouse
 * gives for its kinds, then compares the whole result: order of collections, page and usage, three
 * lengths and report ids. The lengths are in bytes and include one for the report id, even when
 * the descriptor declares none. A second test feeds reproducible noise to the same parser. A
 * change in the simulated mouse's descriptors therefore has to be matched in the table here.
 */
#include "device/hid/ReportDescriptor.h"
#include "device/hid/MouseFirmware.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected list is compared in order, and so are the report ids inside a collection.
struct DescriptorCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    std::vector<uint8_t> descriptor;
    std::vector<HidCollection> expected;
};

// clang-format off
const std::vector<uint8_t> kBootMouseNoIds = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00,
    0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02,
    0x95, 0x01, 0x75, 0x05, 0x81, 0x01,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x02, 0x81, 0x06,
    0xC0, 0xC0};
// Two report ids in one collection: the longer one counts. Push/Pop restore the report size.
const std::vector<uint8_t> kPushPopTwoIds = {
    0x06, 0x00, 0xFF, 0x09, 0x05, 0xA1, 0x01,
    0x75, 0x08, 0x85, 0x02, 0x95, 0x03, 0xB1, 0x02,
    0xA4, 0x75, 0x10, 0x85, 0x03, 0x95, 0x04, 0xB1, 0x02, 0xB4,
    0x85, 0x04, 0x95, 0x02, 0x91, 0x02,
    0xC0};
// A 4-byte usage carries its own page; a long item is skipped.
const std::vector<uint8_t> kExtendedUsageAndLongItem = {
    0x0B, 0x01, 0x00, 0x0C, 0x00, 0xA1, 0x01, 0xFE, 0x02, 0x10, 0xAA, 0xBB,
    0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0};
// clang-format on

HidCollection Tlc(uint16_t page, uint16_t usage, uint16_t in, uint16_t out, uint16_t feature, std::vector<uint8_t> ids)
{
    return HidCollection{page, usage, in, out, feature, std::move(ids)};
}

class ReportDescriptorTest : public ::testing::TestWithParam<DescriptorCase>
{};

TEST_P(ReportDescriptorTest, GivesCollectionsAndLengths)
{
    EXPECT_EQ(ParseReportDescriptor(GetParam().descriptor), GetParam().expected);
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t keep)
{
    // Cutting to 25 bytes keeps the 0x81 of the first input item but drops its data byte. The
    // collection is still reported although it is never closed, with length 0 since no input item
    // was complete.
    bytes.resize(keep);
    return bytes;
}

// Worked lengths: the boot mouse has 3 + 5 bits and two 8-bit axes, 3 bytes, plus 1 makes 4. In
// pushPopTwoIds, id 2 needs 3 + 1 = 4 and id 3 needs 4 * 2 + 1 = 9, so the feature length is 9;
// after the pop the size is 8 bits again and the output is 2 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(
    All, ReportDescriptorTest,
    ::testing::Values(
        DescriptorCase{"bootMouseWithoutIds", kBootMouseNoIds, {Tlc(0x01, 0x02, 4, 0, 0, {})}},
        DescriptorCase{"wiredMouse",
                       MouseFirmware::ReportDescriptor(ConnectionKind::Wired),
                       {Tlc(0x01, 0x02, 7, 0, 0, {1}), Tlc(0xFF00, 1, 32, 0, 0, {7}), Tlc(0xFF00, 2, 0, 0, 32, {8, 9}),
                        Tlc(0xFF00, 3, 0, 0, 136, {0xBF})}},
        DescriptorCase{
            "receiver",
            MouseFirmware::ReportDescriptor(ConnectionKind::Receiver),
            {Tlc(0x01, 0x02, 7, 0, 0, {1}), Tlc(0xFF00, 1, 32, 0, 0, {7}), Tlc(0xFF00, 2, 0, 0, 32, {8, 9, 0xBC})}},
        DescriptorCase{
            "ble",
            MouseFirmware::ReportDescriptor(ConnectionKind::Ble),
            {Tlc(0x01, 0x02, 7, 0, 0, {1}), Tlc(0xFF00, 1, 32, 0, 0, {7}), Tlc(0xFF00, 2, 0, 0, 32, {8, 9})}},
        DescriptorCase{"pushPopTwoIds", kPushPopTwoIds, {Tlc(0xFF00, 5, 0, 3, 9, {2, 3, 4})}},
        DescriptorCase{"extendedUsageAndLongItem", kExtendedUsageAndLongItem, {Tlc(0x0C, 0x01, 2, 0, 0, {})}},
        DescriptorCase{"truncatedInsideItem", Truncated(kBootMouseNoIds, 25), {Tlc(0x01, 0x02, 0, 0, 0, {})}},
        DescriptorCase{"empty", {}, {}}, DescriptorCase{"endWithoutCollection", {0xC0, 0xC0, 0x81, 0x02}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportDescriptorFuzzTest, ArbitraryBytesNeverCrash)
{
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated.
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes(1 + round % 97);
        for (uint8_t& b : bytes) {
            seed = seed * 1103515245 + 12345;
            // The upper bits are taken because the low bits of such a generator repeat after a
            // short period.
            b = static_cast<uint8_t>(seed >> 16);
        }
        for (const HidCollection& c : ParseReportDescriptor(bytes)) {
            EXPECT_LE(c.reportIds.size(), 255u);
        }
    }
}

} // namespace
