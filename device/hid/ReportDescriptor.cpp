/*
 * Walks a HID report descriptor item by item and sums up each top-level collection: its usage, its
 * report ids and the longest report per direction. Global items change a running state that push
 * and pop save and restore, local usages wait for the next main item, and main items open or close
 * collections or add bits under the current report id. Bits become byte lengths only after the
 * walk. A truncated item ends the walk, and what was found before it is still returned.
 */
#include "device/hid/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

enum ItemType : uint8_t
{
    kMain = 0,
    kGlobal = 1,
    kLocal = 2
};

enum MainTag : uint8_t
{
    kInput = 0x8,
    kOutput = 0x9,
    kCollection = 0xA,
    kFeature = 0xB,
    kEndCollection = 0xC
};

enum GlobalTag : uint8_t
{
    kUsagePage = 0x0,
    kReportSize = 0x7,
    kReportId = 0x8,
    kReportCount = 0x9,
    kPush = 0xA,
    kPop = 0xB
};

constexpr uint8_t kLocalUsage = 0x0;
constexpr uint8_t kLongItemPrefix = 0xFE;
// Bit counts are capped at this value; LongestReport clamps once more because the id byte can lift
// 65535 bytes to 65536.
constexpr uint64_t kMaxBits = 0xFFFFull * 8; // keeps lengths within 16 bits

struct GlobalState
{
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

struct CollectionBits
{
    HidCollection collection;
    std::map<uint8_t, std::array<uint64_t, 3>> bits; // per report id: input, output, feature
};

// Little-endian: 00 FF gives 0xFF00, and no data gives 0. Callers pass at most four bytes, as a
// fifth would shift past the 32-bit value.
uint32_t ItemData(std::span<const uint8_t> data)
{
    uint32_t value = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    }
    return value;
}

// Rounds up to whole bytes and adds one for the id, even for id 0: 31 fields of 8 bits are 248
// bits, so 32 bytes. A direction without bits gives 0.
uint16_t LongestReport(const CollectionBits& c, int type)
{
    uint64_t longest = 0;
    for (const auto& [id, bits] : c.bits) {
        if (bits[type] != 0) {
            longest = std::max(longest, (std::min(bits[type], kMaxBits) + 7) / 8 + 1);
        }
    }
    return static_cast<uint16_t>(std::min<uint64_t>(longest, 0xFFFF));
}

} // namespace

std::vector<HidCollection> ParseReportDescriptor(std::span<const uint8_t> descriptor)
{
    std::vector<CollectionBits> found;
    GlobalState global;
    std::vector<GlobalState> stack;
    uint32_t usage = 0;
    bool usageHasPage = false;
    int depth = 0;

    size_t pos = 0;
    while (pos < descriptor.size()) {
        const uint8_t prefix = descriptor[pos];
        if (prefix == kLongItemPrefix) {
            if (pos + 1 >= descriptor.size()) {
                break;
            }
            pos += 3 + descriptor[pos + 1]; // prefix, size, tag, data
            continue;
        }
        // The low two bits code the data size, with 3 meaning four bytes. Prefix 0x85 reads as one
        // data byte, type 1 (global), tag 8 (report id).
        const size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (pos + 1 + size > descriptor.size()) {
            break; // truncated item
        }
        const uint32_t data = ItemData(descriptor.subspan(pos + 1, size));
        const uint8_t type = (prefix >> 2) & 3;
        const uint8_t tag = prefix >> 4;
        pos += 1 + size;

        if (type == kGlobal) {
            switch (tag) {
            case kUsagePage:
                global.usagePage = data;
                break;
            case kReportSize:
                global.reportSize = data;
                break;
            case kReportCount:
                global.reportCount = data;
                break;
            case kReportId:
                global.reportId = static_cast<uint8_t>(data);
                break;
            case kPush:
                stack.push_back(global);
                break;
            case kPop:
                if (!stack.empty()) {
                    global = stack.back();
                    stack.pop_back();
                }
                break;
            default:
                break;
            }
        } else if (type == kLocal) {
            // The first usage before a main item wins; 0 stands for none seen yet.
            if (tag == kLocalUsage && usage == 0) {
                usage = data;
                usageHasPage = size == 4;
            }
        } else if (type == kMain) {
            switch (tag) {
            case kCollection:
                if (depth == 0) {
                    CollectionBits c;
                    // A four-byte usage carries its own page in the high half: 0xFF000001 is page
                    // 0xFF00, usage 1. Shorter ones take the current global page. Nested
                    // collections get no entry, and their fields count towards the outer one.
                    c.collection.usagePage = static_cast<uint16_t>(usageHasPage ? usage >> 16 : global.usagePage);
                    c.collection.usage = static_cast<uint16_t>(usage);
                    found.push_back(std::move(c));
                }
                ++depth;
                break;
            case kEndCollection:
                depth = std::max(0, depth - 1);
                break;
            case kInput:
            case kOutput:
            case kFeature:
                if (depth > 0 && !found.empty()) {
                    const int index = tag == kInput ? 0 : tag == kOutput ? 1 : 2;
                    uint64_t& bits = found.back().bits[global.reportId][index];
                    // Widened to 64 bits before multiplying: the product of two 32-bit values plus
                    // the capped sum still fits, so a huge size or count can't wrap to a small
                    // length.
                    bits = std::min(bits + uint64_t{global.reportSize} * global.reportCount, kMaxBits);
                }
                break;
            default:
                break;
            }
            usage = 0; // local items last until the next main item
            usageHasPage = false;
        }
    }

    std::vector<HidCollection> result;
    for (CollectionBits& c : found) {
        c.collection.inputLength = LongestReport(c, 0);
        c.collection.outputLength = LongestReport(c, 1);
        c.collection.featureLength = LongestReport(c, 2);
        // The map is ordered by id, so the ids come out ascending and without duplicates; 0 means
        // the fields had no report id.
        for (const auto& [id, bits] : c.bits) {
            if (id != 0) {
                c.collection.reportIds.push_back(id);
            }
        }
        result.push_back(std::move(c.collection));
    }
    return result;
}
