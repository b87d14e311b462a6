#pragma once

#include "device/DeviceImage.h"
#include "settings/MacroKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Clock;
class DeviceLink;
class MacroLibrary;
struct ProfileRecord;

// Macros in the mouse: each distinct macro bound to a button gets a device number 1..9, and is
// uploaded as 3-byte steps in DEVCMD_MACRO_DATA packets after one DEVCMD_MACRO_BEGIN.

/// One step of a macro as the mouse stores it:
///   A = release bit | kind << 4 | delay bits 11..8,  B = delay bits 7..0,  C = value
/// Kinds: 0 other, 1 mouse button, 2 modifier, 3 key, 4 X move, 5 Y move, 6 wheel.
struct MacroDeviceStep
{
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t c = 0;

    friend bool operator==(const MacroDeviceStep&, const MacroDeviceStep&) = default;
};

/// The step of non-delay `action` followed by a pause of `delayMs` (capped at 4095 ms).
MacroDeviceStep EncodeMacroStep(MacroAction action, uint32_t delayMs);

/// The steps of `macro`: one per non-delay action in order, each carrying the delay action
/// directly after it (further delays in a row are dropped). At most 125 steps: the packet fields
/// have room for no more.
std::vector<MacroDeviceStep> EncodeMacroSteps(const MacroKey& macro);

/// The cached form of a macro: {9, 0x90, number, step count, steps...}, the rest 0.
using MacroImage = std::array<uint8_t, DeviceImage::kMacroCacheSize>;
/// Caches are compared over this many bytes; 125 steps fill 379.
inline constexpr size_t kMacroCompareLength = 512;
MacroImage BuildMacroImage(const MacroKey& macro, uint8_t number);

/// One DEVCMD_MACRO_DATA packet: its parameter (index << 4 | count) and payload (report bytes
/// 5..31: data bytes + 1, the macro number, 25 image bytes).
struct MacroDataPacket
{
    uint8_t parameter = 0;
    std::array<uint8_t, 27> payload{};
};

/// The packets of an image: 25 step bytes each, at least one (an empty macro sends one packet
/// whose byte 5 is 1).
std::vector<MacroDataPacket> BuildMacroDataPackets(const MacroImage& image);

/// The device macro number in a macro button's p1 byte.
inline uint8_t MacroNumberOf(uint8_t p1)
{
    return p1 & 0x0F;
}

/// Numbers the macros of `profile`'s buttons: every button of type 0x90 looks its macro key
/// index up in `library` (top level, then the second and the third level, each sibling list up
/// to its first free slot, folders skipped). Buttons of one macro share a number; numbers start
/// at 1. A button whose macro is gone becomes disabled (language text 34, code 0 0 0). With
/// `copyFromLibrary`, each found macro is copied into its button's own copy; in any case the
/// copy takes the library's count of non-delay steps, and the button's code becomes
/// {0x90, number | loop type << 4, loop count when the loop type is 2 else 0}.
/// Returns the number of buttons handled (9).
int PrepareMacroIds(ProfileRecord& profile, const MacroLibrary& library, bool copyFromLibrary);

/// The name of a button that runs the macro named `macroName`: language text 190, then that name.
std::u16string MacroButtonName(std::u16string_view macroName);

/// Gives every macro button of `profile` whose macro is in `library` (found as the numbering finds
/// it) the MacroButtonName of the macro's name in the library, so a renamed macro shows its new
/// name. Buttons whose macro is gone keep theirs. True when a name changed.
bool RenameMacroButtons(ProfileRecord& profile, const MacroLibrary& library);

/// True when a button of `profile` has type 0x90.
bool ProfileHasMacroKey(const ProfileRecord& profile);

/// Refills the macro caches of `link`'s image with the images of `profile`'s macro buttons; with
/// `send`, and when any image differed or the last upload was not acknowledged whole, uploads
/// every used macro through the link's send and acknowledge: DEVCMD_MACRO_BEGIN (60 ms before its
/// acknowledge read), 10 ms, then the packets of each macro (120 ms before each acknowledge read,
/// up to four sends per packet; a packet given up does not stop the next). When every kind has
/// gone, the upload stops at once. An upload not acknowledged whole sets the image's
/// macroUploadIncomplete, so the next one sends everything again. Sends set the link's
/// m_bDeviceWritten. Returns the number of macros whose packets were all sent.
int WriteMacros(DeviceLink& link, Clock& clock, const ProfileRecord& profile, bool send);
