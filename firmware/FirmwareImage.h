#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The two firmware images the updater writes into the wired mouse, their header and checksum.
// The images are device data: only their header and their bytes as a whole are read here.

// The mouse's flash, addresses as sent.
constexpr uint32_t kBaseAreaEnd = 0x02B000;  // base area: 0 up to here, 43 sectors, 1376 packets
constexpr uint32_t kProbeAddress = 0x010000; // the window compared with the base image
constexpr uint32_t kProbeSize = 0x1000;
constexpr uint32_t kDeviceHeaderAddress = 0x02B070; // the running firmware's header
constexpr uint32_t kAppAddress = 0x052000;          // application area, its header first
constexpr uint32_t kSectorSize = 0x1000;
constexpr uint32_t kPacketSize = 0x80;

constexpr int kAppImageResource = 366;
constexpr int kBaseImageResource = 367;

constexpr size_t kImageBufferSize = 0x52000; // each image's buffer in the dialog
constexpr size_t kAppImageLimit = 0x26F80;   // the application area's room up to the parameter sectors
constexpr size_t kBaseImageLimit = 0x52000;  // the base resource's limit; only offsets below the base area end are used
constexpr size_t kImageHeaderSize = 16;
constexpr size_t kBaseHeaderOffset = 0x3730; // the base image's header (read, not used)

/// The 16-byte header at the start of an image (little-endian). Only `cs` is used: the checksum of
/// the image's bytes from offset 16 to its end. The other fields' meaning belongs to the mouse.
struct FirmwareImageHeader
{
    uint32_t cs = 0;
    uint16_t field1 = 0;
    uint16_t field2 = 0;
    uint32_t field3 = 0;
    uint8_t field4 = 0;
    uint8_t field5 = 0;
    uint16_t field6 = 0;
};

/// Copies the seven fields of `bytes`' first 16 bytes. False (header zeroed) when fewer are given.
bool ParseFirmwareHeader(std::span<const uint8_t> bytes, FirmwareImageHeader& header);

/// The standard IEEE CRC-32 table (reflected polynomial 0xEDB88320).
extern std::array<uint32_t, 256> g_Crc32Table;
void BuildCrc32Table();

/// The image checksum: CRC-32 over bytes 16 to `length` of `data`, register started at
/// 0xFFFFFFFF and not inverted at the end. An image no longer than its header leaves the register
/// at 0xFFFFFFFF. `length` is clamped to `data`.
uint32_t ComputeImageCrc(std::span<const uint8_t> data, size_t length);

/// Why an image cannot be used.
enum class ImageStatus
{
    Ok,
    Missing,    // no resource, or no bytes
    TooLarge,   // beyond its limit
    TooShort,   // application: no room for its header; base: it does not cover the base area
    BadChecksum // application: the stored CS is not the CS of its bytes, so it could never verify
};

/// One image as the dialog holds it: a zeroed buffer of kImageBufferSize bytes and the loaded size.
struct FirmwareImage
{
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kImageBufferSize, 0);
    size_t size = 0;
    bool loaded = false;

    std::span<const uint8_t> Bytes() const { return {buffer.data(), size}; }
};

/// Loads the application image: at most kAppImageLimit bytes, with a header whose CS matches the
/// bytes. On failure the image stays empty (nothing is ever sent from it).
ImageStatus LoadAppImageBytes(std::span<const uint8_t> bytes, FirmwareImage& image);
/// Loads the base image: at most kBaseImageLimit bytes, and covering the base area (kBaseAreaEnd),
/// since every base packet is written from it.
ImageStatus LoadBaseImageBytes(std::span<const uint8_t> bytes, FirmwareImage& image);

/// Our own stand-in images for the tests and the simulated mouse (no real firmware is shipped):
/// a header whose field1 is kStandInMarker and field2 the resource number, field3 the size, then a
/// counting pattern; the application's CS is correct.
constexpr uint16_t kStandInMarker = 0x5851; // "QX"
std::vector<uint8_t> MakeStandInImage(int resource, size_t size, uint8_t seed = 0);
