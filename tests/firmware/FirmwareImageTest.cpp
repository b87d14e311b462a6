#include "firmware/FirmwareImage.h"
#include "firmware/FlashReport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<uint8_t> WithHeader(std::vector<uint8_t> body)
{
    std::vector<uint8_t> image(kImageHeaderSize + body.size(), 0);
    std::copy(body.begin(), body.end(), image.begin() + kImageHeaderSize);
    return image;
}

} // namespace

TEST(ImageCrcTest, IsTheStandardCrcOfTheBodyWithoutTheFinalInversion)
{
    // zlib.crc32(16 zero bytes) = 0xECBB4B55, crc32("123456789") = 0xCBF43926.
    EXPECT_EQ(ComputeImageCrc(WithHeader(std::vector<uint8_t>(16, 0)), 32), ~0xECBB4B55u);
    const std::string digits = "123456789";
    EXPECT_EQ(ComputeImageCrc(WithHeader({digits.begin(), digits.end()}), 25), ~0xCBF43926u);
    // The header never counts, and a length past the data is clamped.
    std::vector<uint8_t> image = WithHeader({digits.begin(), digits.end()});
    image[3] = 0x77;
    EXPECT_EQ(ComputeImageCrc(image, 1000), ~0xCBF43926u);
    EXPECT_EQ(ComputeImageCrc(image, 10), 0xFFFFFFFFu);
    EXPECT_EQ(g_Crc32Table[1], 0x77073096u);
}

TEST(ImageHeaderTest, ParsesTheLittleEndianFieldsAndRefusesShortInput)
{
    const std::vector<uint8_t> bytes = {0x78, 0x56, 0x34, 0x12, 0x02, 0x01, 0x04, 0x03,
                                        0x08, 0x07, 0x06, 0x05, 0x09, 0x0A, 0x0C, 0x0B};
    FirmwareImageHeader h;
    ASSERT_TRUE(ParseFirmwareHeader(bytes, h));
    EXPECT_EQ(h.cs, 0x12345678u);
    EXPECT_EQ(h.field1, 0x0102);
    EXPECT_EQ(h.field2, 0x0304);
    EXPECT_EQ(h.field3, 0x05060708u);
    EXPECT_EQ(h.field4, 0x09);
    EXPECT_EQ(h.field5, 0x0A);
    EXPECT_EQ(h.field6, 0x0B0C);
    EXPECT_FALSE(ParseFirmwareHeader(std::span(bytes).first(15), h));
    EXPECT_EQ(h.cs, 0u);
}

TEST(StandInImageTest, CarriesItsMarkerAndAValidChecksum)
{
    const std::vector<uint8_t> app = MakeStandInImage(kAppImageResource, 101568, 3);
    FirmwareImageHeader h;
    ParseFirmwareHeader(app, h);
    EXPECT_EQ(h.cs, ComputeImageCrc(app, app.size()));
    EXPECT_EQ(h.field1, kStandInMarker);
    EXPECT_EQ(h.field2, kAppImageResource);
    EXPECT_EQ(h.field3, 101568u);
    EXPECT_NE(MakeStandInImage(kAppImageResource, 101568, 4), app);

    const std::vector<uint8_t> base = MakeStandInImage(kBaseImageResource, kBaseAreaEnd);
    ParseFirmwareHeader(std::span(base).subspan(kBaseHeaderOffset), h);
    EXPECT_EQ(h.field1, kStandInMarker);
    EXPECT_EQ(h.field2, kBaseImageResource);
}

struct LoadCase
{
    const char* name;
    bool app;
    std::vector<uint8_t> bytes;
    ImageStatus expected;
};

class ImageLoadTest : public ::testing::TestWithParam<LoadCase>
{};

TEST_P(ImageLoadTest, KeepsOnlyAnImageThatCanBeSent)
{
    const LoadCase& c = GetParam();
    FirmwareImage image;
    image.buffer[0] = 0x55; // a leftover of an earlier load
    const ImageStatus status = c.app ? LoadAppImageBytes(c.bytes, image) : LoadBaseImageBytes(c.bytes, image);
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(image.loaded, status == ImageStatus::Ok);
    EXPECT_EQ(image.size, status == ImageStatus::Ok ? c.bytes.size() : 0u);
    ASSERT_EQ(image.buffer.size(), kImageBufferSize);
    if (status == ImageStatus::Ok) {
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), image.buffer.begin()));
        if (c.bytes.size() < kImageBufferSize) {
            EXPECT_EQ(image.buffer[c.bytes.size()], 0); // the rest of the buffer is zero
        }
    } else {
        EXPECT_EQ(image.buffer[0], 0);
    }
}

namespace {
std::vector<uint8_t> BrokenApp()
{
    std::vector<uint8_t> bytes = MakeStandInImage(kAppImageResource, 4096);
    bytes[2000] ^= 0x10;
    return bytes;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    All, ImageLoadTest,
    ::testing::Values(
        LoadCase{"appOk", true, MakeStandInImage(kAppImageResource, 101568), ImageStatus::Ok},
        LoadCase{"appAtLimit", true, MakeStandInImage(kAppImageResource, kAppImageLimit), ImageStatus::Ok},
        LoadCase{"appMissing", true, {}, ImageStatus::Missing},
        LoadCase{"appTooLarge", true, MakeStandInImage(kAppImageResource, kAppImageLimit + 1), ImageStatus::TooLarge},
        LoadCase{"appOnlyHeader", true, std::vector<uint8_t>(16, 0xFF), ImageStatus::TooShort},
        LoadCase{"appBadChecksum", true, BrokenApp(), ImageStatus::BadChecksum},
        LoadCase{"baseOk", false, MakeStandInImage(kBaseImageResource, kBaseAreaEnd), ImageStatus::Ok},
        LoadCase{"baseAtLimit", false, MakeStandInImage(kBaseImageResource, kBaseImageLimit), ImageStatus::Ok},
        LoadCase{"baseMissing", false, {}, ImageStatus::Missing},
        LoadCase{"baseShort", false, MakeStandInImage(kBaseImageResource, kBaseAreaEnd - 1), ImageStatus::TooShort},
        LoadCase{"baseTooLarge", false, MakeStandInImage(kBaseImageResource, kBaseImageLimit + 1),
                 ImageStatus::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashReportTest, LaysOutTheHeaderMostSignificantAddressByteFirst)
{
    FlashReport r;
    r.bytes.fill(0xEE);
    r.Prepare(0x40, 0, FLASHCMD_ACCESS, 0, 0x0789AB);
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin(), r.bytes.begin() + 8),
              (std::vector<uint8_t>{0xBF, 0x40, 0x00, 0x00, 0x00, 0x07, 0x89, 0xAB}));
    EXPECT_EQ(r.Address(), 0x0789ABu);
    EXPECT_EQ(r.bytes[135], 0);
    r.PrepareUnlock({1, 2, 3, 4});
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin(), r.bytes.begin() + 8),
              (std::vector<uint8_t>{0xBF, 0, 0, FLASHCMD_UNLOCK, 1, 2, 3, 4}));
}
