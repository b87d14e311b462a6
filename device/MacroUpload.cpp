/*
 * Turns the macros bound to a profile's buttons into the mouse's 3-byte steps and uploads them.
 * PrepareMacroIds comes first: it finds each button's macro in the library and writes a device
 * number into the button's code, where WriteMacros later reads it. WriteMacros builds an image
 * from each button's own macro copy, compares it with the cache in the link's image, and cuts
 * images into packets only when an upload is due. The caches and the incomplete flag carry state
 * from one upload to the next.
 */
#include "device/MacroUpload.h"

#include "device/CommandReport.h"
#include "device/DeviceLink.h"
#include "device/hid/Clock.h"
#include "settings/KeyTables.h"
#include "settings/Language.h"
#include "settings/Log.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"

#include <algorithm>

namespace {

constexpr uint8_t kMacroImageTag = 0x90;
constexpr size_t kStepOffset = 4;   // image byte of the first step
constexpr size_t kPacketData = 25;  // step bytes per packet
constexpr int kDisabledText = 34;   // the name of a button whose macro is gone
constexpr int kMacroNameText = 190; // what a macro button's name starts with
constexpr uint32_t kDataAckWaitMs = 120;
constexpr uint32_t kAfterBeginMs = 10;

// The delay is stored high byte first: bytes 0x00, 0x01, 0xF4 are 500 ms. Call it only for a delay
// action, because other actions keep the release bit in byte 1 and an amount in byte 3.
uint32_t DelayOf(MacroAction action)
{
    return static_cast<uint32_t>(action.Byte(1)) << 16 | static_cast<uint32_t>(action.Byte(2)) << 8 | action.Byte(3);
}

struct KindAndValue
{
    uint8_t kind;
    uint8_t value;
};

// The ranges are tested in rising order, so each test relies on the ones before it. The amount
// matters only for usages 0xF5 to 0xF7; every other usage ignores it.
KindAndValue Classify(uint8_t usage, uint8_t amount)
{
    // The low three bits of the usage choose the flag: 0xE1 gives 2 as a modifier, and 0xF1 gives
    // 2 as a mouse button.
    const auto bit = static_cast<uint8_t>(1u << (usage & 7));
    if (usage <= 0x90) {
        return {3, usage};
    }
    if (usage <= 0xE7) {
        return {2, bit};
    }
    if (usage >= 0xF0 && usage <= 0xF4) {
        return {1, bit};
    }
    switch (usage) {
    case 0xF5:
        return {4, amount};
    case 0xF6:
        return {5, amount};
    case 0xF7:
        return {6, amount};
    default:
        return {0, usage};
    }
}

/// The first library macro whose key index is `keyIndex`: top level, then second, then third
/// level, each sibling list up to its first free slot.
const MacroItem* FindLibraryMacro(const MacroLibrary& library, int32_t keyIndex)
{
    // Index 0 never matches, even if a library macro carries it.
    if (keyIndex == 0) {
        return nullptr;
    }
    auto search = [keyIndex](const MacroLibrary::Stage0& list) -> const MacroItem* {
        for (const MacroItem& item : list) {
            if (!item.IsUsed()) {
                return nullptr;
            }
            if (!item.isFolder && item.macro && item.macro->keyIndex == keyIndex) {
                return &item;
            }
        }
        return nullptr;
    };
    if (const MacroItem* found = search(library.stage0)) {
        return found;
    }
    for (const auto& list : library.stage1) {
        if (const MacroItem* found = search(list)) {
            return found;
        }
    }
    for (const auto& lists : library.stage2) {
        for (const auto& list : lists) {
            if (const MacroItem* found = search(list)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The cache is replaced even when the compared bytes are equal. The number must be below the cache
// count, which WriteMacros checks before it calls.
bool StoreImage(DeviceImage& image, uint8_t number, const MacroImage& next)
{
    auto& cache = image.macroCaches[number];
    const bool changed = !std::equal(next.begin(), next.begin() + kMacroCompareLength, cache.begin());
    cache = next;
    return changed;
}

} // namespace

MacroDeviceStep EncodeMacroStep(MacroAction action, uint32_t delayMs)
{
    // The cap keeps the delay within 12 bits, so 5000 ms goes out as 4095 and cannot spill into
    // the kind.
    const uint32_t d = std::min(delayMs, MacroAction::kMaxDelayMs);
    const KindAndValue kv = Classify(VkToHidUsage[action.Byte(0)], action.Byte(3));
    MacroDeviceStep step;
    // A key release (kind 3) with a 500 ms pause, 0x1F4, gives A = 0x80 | 0x30 | 0x01 = 0xB1 and B
    // = 0xF4.
    step.a = static_cast<uint8_t>((action.Byte(1) & 0x80) | kv.kind << 4 | (d >> 8 & 0x0F));
    step.b = static_cast<uint8_t>(d & 0xFF);
    step.c = kv.value;
    return step;
}

std::vector<MacroDeviceStep> EncodeMacroSteps(const MacroKey& macro)
{
    std::vector<MacroDeviceStep> steps;
    const int32_t count = macro.ValidActionCount();
    // The limit counts encoded steps, not actions, so delays do not use it up.
    for (int32_t i = 0; i < count && steps.size() < static_cast<size_t>(MacroKey::kMaxCommandActions); ++i) {
        const MacroAction action = macro.actions[i];
        if (action.IsDelay()) {
            // The step before has already taken this delay. One at the very start has no step to
            // carry it and is dropped.
            continue;
        }
        uint32_t delay = 0;
        if (i + 1 < count && macro.actions[i + 1].IsDelay()) {
            delay = DelayOf(macro.actions[i + 1]);
        }
        steps.push_back(EncodeMacroStep(action, delay));
    }
    return steps;
}

MacroImage BuildMacroImage(const MacroKey& macro, uint8_t number)
{
    const std::vector<MacroDeviceStep> steps = EncodeMacroSteps(macro);
    MacroImage image{};
    image[0] = CommandReport::kReportId;
    image[1] = kMacroImageTag;
    image[2] = number;
    // The count of the steps encoded: a file may claim more than the 125 the mouse takes.
    image[3] = static_cast<uint8_t>(steps.size());
    size_t at = kStepOffset;
    for (const MacroDeviceStep& step : steps) {
        image[at++] = step.a;
        image[at++] = step.b;
        image[at++] = step.c;
    }
    return image;
}

std::vector<MacroDataPacket> BuildMacroDataPackets(const MacroImage& image)
{
    const size_t total = 3 * static_cast<size_t>(std::min<int>(image[3], MacroKey::kMaxCommandActions));
    // Rounds up: 10 steps are 30 bytes and need 2 packets. The full 125 steps need 15, which still
    // fits the 4-bit count.
    const size_t count = std::max<size_t>(1, (total + kPacketData - 1) / kPacketData);
    std::vector<MacroDataPacket> packets(count);
    for (size_t k = 0; k < count; ++k) {
        MacroDataPacket& packet = packets[k];
        const size_t first = k * kPacketData;
        // The comparison covers the empty macro, whose one packet has no data, and keeps the
        // unsigned subtraction from wrapping.
        const size_t bytes = total > first ? std::min(kPacketData, total - first) : 0;
        // Two packets get the parameters 0x02 and 0x12.
        packet.parameter = static_cast<uint8_t>(k << 4 | (count & 0x0F));
        packet.payload[0] = static_cast<uint8_t>(bytes + 1);
        packet.payload[1] = image[2];
        // A short last packet still copies 25 bytes; the first payload byte tells how many count,
        // and the rest are the image's zeros.
        std::copy_n(image.begin() + kStepOffset + first, kPacketData, packet.payload.begin() + 2);
    }
    return packets;
}

int PrepareMacroIds(ProfileRecord& profile, const MacroLibrary& library, bool copyFromLibrary)
{
    // Numbers given in this run, by library slot: at most one per button.
    std::array<const MacroItem*, ProfileRecord::kKeyCount> numbered{};
    int next = 1;
    for (KeyMapEntry& key : profile.keys) {
        if (key.KeyFunctionCode[0] != KEYFN_MACRO) {
            continue;
        }
        const MacroItem* item = FindLibraryMacro(library, key.MacroKeyIndex);
        if (!item) {
            key.SetName(LanguageText(kDisabledText));
            key.KeyFunctionCode = {0, 0, 0};
            continue;
        }
        // Only the filled part is searched, so a miss yields number == next, which marks a new
        // macro. Slots are compared by address: two library macros with equal content get
        // different numbers.
        const auto known = std::find(numbered.begin(), numbered.begin() + (next - 1), item);
        const int number = known - numbered.begin() + 1;
        if (number == next) {
            numbered[next - 1] = item;
            ++next;
        }
        const MacroKey& macro = *item->macro;
        if (copyFromLibrary) {
            key.SetMacro(&macro);
        }
        // Set outside the branch, so the button's copy gets the library's count even when its
        // actions are not copied.
        key.macro.commandActionNum = macro.commandActionNum;
        // Number 2 with loop type 2 and 5 loops gives p1 = 0x22 and p2 = 5.
        key.KeyFunctionCode = {KEYFN_MACRO, static_cast<uint8_t>((number & 0x0F) | macro.loopType << 4),
                               static_cast<uint8_t>(macro.loopType == MacroLoopRepeat ? macro.loopNum : 0)};
    }
    return ProfileRecord::kKeyCount;
}

std::u16string MacroButtonName(std::u16string_view macroName)
{
    return LanguageText(kMacroNameText) + std::u16string(macroName);
}

bool RenameMacroButtons(ProfileRecord& profile, const MacroLibrary& library)
{
    bool renamed = false;
    for (KeyMapEntry& key : profile.keys) {
        if (key.KeyFunctionCode[0] != KEYFN_MACRO) {
            continue;
        }
        const MacroItem* item = FindLibraryMacro(library, key.MacroKeyIndex);
        if (item == nullptr) {
            continue; // the numbering disables it
        }
        const std::u16string name = MacroButtonName(item->name);
        // Comparing first keeps the result true only for a real change.
        if (key.name != name) {
            key.SetName(name);
            renamed = true;
        }
    }
    return renamed;
}

bool ProfileHasMacroKey(const ProfileRecord& profile)
{
    return std::any_of(profile.keys.begin(), profile.keys.end(),
                       [](const KeyMapEntry& key) { return key.KeyFunctionCode[0] == KEYFN_MACRO; });
}

// Goes over the buttons twice. The first pass refreshes the caches and learns whether anything
// differs; the second sends, using the emptied caches to recognise numbers already handled.
int WriteMacros(DeviceLink& link, Clock& clock, const ProfileRecord& profile, bool send)
{
    DeviceImage& image = link.Image();
    // A number past the caches cannot come from the numbering; such a button is left out.
    auto forEachMacroButton = [&profile](auto&& body) {
        for (const KeyMapEntry& key : profile.keys) {
            const uint8_t number = MacroNumberOf(key.KeyFunctionCode[1]);
            if (key.KeyFunctionCode[0] == KEYFN_MACRO && number < DeviceImage::kMacroCacheCount) {
                body(key, number);
            }
        }
    };

    bool anyMacro = false;
    bool anyChanged = false;
    forEachMacroButton([&](const KeyMapEntry& key, uint8_t number) {
        anyMacro = true;
        // With |= the store runs for every button; a short-circuiting || would stop refreshing
        // caches after the first difference.
        anyChanged |= StoreImage(image, number, BuildMacroImage(key.macro, number));
    });
    // The caches say what was last sent; what the mouse did not take whole goes again.
    anyChanged |= anyMacro && image.macroUploadIncomplete;
    if (!send || !anyChanged) {
        return 0;
    }
    if (!link.CommandHandle()) {
        // The caches already hold the new images, so the next comparison would find no change. The
        // flag keeps the upload due.
        image.macroUploadIncomplete = true;
        return 0;
    }

    static constexpr uint8_t kBeginPayload[] = {0xFF};
    // A begin that is not acknowledged does not stop the data packets, but it marks the whole
    // upload as incomplete.
    bool complete = link.SendAndAcknowledge(DEVCMD_MACRO_BEGIN, CommandReport::kDefaultParameter, kBeginPayload);
    clock.SleepMs(kAfterBeginMs);
    // Zeroed caches differ from every image, since an image starts with nonzero bytes. Each number
    // therefore counts as changed at its first button, even when its macro did not change.
    for (auto& cache : image.macroCaches) {
        std::fill_n(cache.begin(), kMacroCompareLength, uint8_t{0});
    }

    int uploaded = 0;
    bool linkLost = false;
    forEachMacroButton([&](const KeyMapEntry& key, uint8_t number) {
        const MacroImage next = BuildMacroImage(key.macro, number);
        // A number shared with an earlier button is sent already.
        if (linkLost || !StoreImage(image, number, next)) {
            return;
        }
        for (const MacroDataPacket& packet : BuildMacroDataPackets(next)) {
            // Every kind has gone: the rest would only wait for acknowledges that cannot come.
            if (!link.CommandHandle()) {
                // The return leaves only this button's body, so the flag is what makes the
                // remaining buttons skip. The macro cut short is not counted.
                linkLost = true;
                return;
            }
            // The call is made whatever complete holds, so later packets still go out after one
            // has failed.
            complete &= link.SendAndAcknowledge(DEVCMD_MACRO_DATA, packet.parameter, packet.payload,
                                                CommandReport::kLength, true, kDataAckWaitMs);
        }
        ++uploaded;
    });
    // The link can go before a packet is tried, while complete is still true, so both are tested.
    image.macroUploadIncomplete = !complete || linkLost;
    if (image.macroUploadIncomplete) {
        LogInfo("device: the macro upload was not acknowledged whole; the next apply sends it again");
    }
    return uploaded;
}
