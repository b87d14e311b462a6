#include "firmware/FirmwareImage.h"

#include <algorithm>

std::array<uint32_t, 256> g_Crc32Table{};

namespace {

uint16_t Le16(std::span<const uint8_t> b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

uint32_t Le32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutLe16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = uint8_t(v >> (8 * i));
    }
}

void Store(std::span<const uint8_t> bytes, FirmwareImage& image)
{
    std::fill(image.buffer.begin(), image.buffer.end(), 0);
    std::copy(bytes.begin(), bytes.end(), image.buffer.begin());
    image.size = bytes.size();
    image.loaded = true;
}

void Empty(FirmwareImage& image)
{
    std::fill(image.buffer.begin(), image.buffer.end(), 0);
    image.size = 0;
    image.loaded = false;
}

} // namespace

bool ParseFirmwareHeader(std::span<const uint8_t> bytes, FirmwareImageHeader& header)
{
    header = {};
    if (bytes.size() < kImageHeaderSize) {
        return false;
    }
    header.cs = Le32(bytes, 0);
    header.field1 = Le16(bytes, 4);
    header.field2 = Le16(bytes, 6);
    header.field3 = Le32(bytes, 8);
    header.field4 = bytes[12];
    header.field5 = bytes[13];
    header.field6 = Le16(bytes, 14);
    return true;
}

void BuildCrc32Table()
{
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        g_Crc32Table[n] = c;
    }
}

uint32_t ComputeImageCrc(std::span<const uint8_t> data, size_t length)
{
    BuildCrc32Table();
    length = std::min(length, data.size());
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = kImageHeaderSize; i < length; ++i) {
        crc = g_Crc32Table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

ImageStatus LoadAppImageBytes(std::span<const uint8_t> bytes, FirmwareImage& image)
{
    Empty(image);
    if (bytes.empty()) {
        return ImageStatus::Missing;
    }
    if (bytes.size() > kAppImageLimit) {
        return ImageStatus::TooLarge;
    }
    if (bytes.size() <= kImageHeaderSize) {
        return ImageStatus::TooShort;
    }
    FirmwareImageHeader header;
    ParseFirmwareHeader(bytes, header);
    if (header.cs != ComputeImageCrc(bytes, bytes.size())) {
        return ImageStatus::BadChecksum;
    }
    Store(bytes, image);
    return ImageStatus::Ok;
}

ImageStatus LoadBaseImageBytes(std::span<const uint8_t> bytes, FirmwareImage& image)
{
    Empty(image);
    if (bytes.empty()) {
        return ImageStatus::Missing;
    }
    if (bytes.size() > kBaseImageLimit) {
        return ImageStatus::TooLarge;
    }
    if (bytes.size() < kBaseAreaEnd) {
        return ImageStatus::TooShort;
    }
    Store(bytes, image);
    return ImageStatus::Ok;
}

std::vector<uint8_t> MakeStandInImage(int resource, size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size, 0);
    for (size_t i = kImageHeaderSize; i < size; ++i) {
        // A pattern that changes every byte and every 256-byte page, with no long runs of 0xFF.
        bytes[i] = uint8_t(i * 7 + (i >> 8) * 13 + seed);
    }
    const auto writeHeader = [&](size_t at) {
        if (at + kImageHeaderSize > size) {
            return;
        }
        std::fill(bytes.begin() + at, bytes.begin() + at + kImageHeaderSize, 0);
        PutLe16(bytes, at + 4, kStandInMarker);
        PutLe16(bytes, at + 6, uint16_t(resource));
        PutLe32(bytes, at + 8, uint32_t(size));
    };
    writeHeader(0);
    if (resource == kBaseImageResource) {
        writeHeader(kBaseHeaderOffset);
    }
    if (size >= kImageHeaderSize) {
        PutLe32(bytes, 0, ComputeImageCrc(bytes, size));
    }
    return bytes;
}
