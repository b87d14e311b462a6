/*
 * Pins the layout of the 32-byte command packet, its checksum, the code for each polling-rate
 * index and the signature of the status reply, all on plain byte buffers without a device.
 */
#include "device/CommandReport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(CommandReportTest, FrameAndChecksum)
{
    std::array<uint8_t, 1024> buffer;
    buffer.fill(0xAA);
    const uint8_t payload[] = {0x08};
    CommandReport::Build(buffer, 0x04, 1, 1, payload);
    std::vector<uint8_t> expected(32, 0);
    expected[0] = 9;
    expected[1] = 4;
    expected[2] = 1;
    expected[3] = 1;
    expected[4] = 0x17; // 9 + 4 + 1 + 1 + 8
    expected[5] = 8;
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 32), expected);
    EXPECT_EQ(buffer[32], 0); // the whole buffer is zeroed: a 33-byte write ends in 0
    EXPECT_EQ(buffer[1023], 0);
}

TEST(CommandReportTest, ChecksumIsLowByteOfSumWithoutByteFour)
{
    std::array<uint8_t, 32> report;
    report.fill(0xFF);
    // 31 bytes of 0xFF: 31 * 255 = 7905 = 0x1EE1.
    EXPECT_EQ(CommandReport::Checksum(report), 0xE1);
    std::array<uint8_t, 32> payload;
    payload.fill(0xFF);
    std::array<uint8_t, 64> built;
    // Five header bytes leave 32 - 5 = 27 for the payload, at bytes 5 to 31. The sum is 9 + 1 +
    // 255 + 18 + 27 * 255 = 7168 = 0x1C00, so byte 4 becomes 0x00.
    CommandReport::Build(built, 0x01, 0xFF, 0x12, payload); // payload cut to 27 bytes
    EXPECT_EQ(built[31], 0xFF);
    EXPECT_EQ(built[32], 0x00);
    EXPECT_EQ(built[4], CommandReport::Checksum(built));
}

TEST(CommandReportTest, PollingRateCodes)
{
    // Indices 0 to 6 are the real rates; 7, -1 and 255 lie outside and fall back to 0x14, the code
    // of index 6.
    const std::vector<std::pair<int, uint8_t>> cases = {{0, 0x08}, {1, 0x04}, {2, 0x02}, {3, 0x01},  {4, 0x11},
                                                        {5, 0x12}, {6, 0x14}, {7, 0x14}, {-1, 0x14}, {255, 0x14}};
    for (const auto& [index, code] : cases) {
        EXPECT_EQ(PollingRateCode(index), code) << "index " << index;
    }
}

TEST(CommandReportTest, StatusSignature)
{
    std::vector<uint8_t> reply{8, '1', '2', '3', '4', 0};
    EXPECT_TRUE(StatusReport::IsValid(reply));
    EXPECT_FALSE(StatusReport::LinkUp(reply));
    for (size_t i = 0; i < 5; ++i) {
        std::vector<uint8_t> wrong = reply;
        // One byte is altered at a time, so a check that skips a signature byte fails here.
        ++wrong[i];
        EXPECT_FALSE(StatusReport::IsValid(wrong)) << "byte " << i;
    }
    EXPECT_FALSE(StatusReport::IsValid(std::vector<uint8_t>{8, '1', '2', '3'}));
}

} // namespace
