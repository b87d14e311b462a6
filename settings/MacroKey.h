#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

/// One step of a macro: a 32-bit value read as four bytes, byte 0 the lowest.
/// Byte 0 says what the step is (a delay, a mouse button, a move or wheel step, or a key's
/// virtual-key code); the other bytes carry the press/release flag, the delay or the distance.
struct MacroAction
{
    // Byte-0 codes of the steps that are not keys.
    static constexpr uint8_t kDelay = 0x03;        // bytes 1..3: milliseconds, big-endian
    static constexpr uint8_t kLeftButton = 0xE0;   // byte 1: 0x00 press, 0x80 release
    static constexpr uint8_t kRightButton = 0xE1;  //
    static constexpr uint8_t kMiddleButton = 0xE2; //
    static constexpr uint8_t kFourthButton = 0xE3; //
    static constexpr uint8_t kFifthButton = 0xE4;  //
    static constexpr uint8_t kMoveX = 0xE5;        // byte 3: signed distance
    static constexpr uint8_t kMoveY = 0xE6;        // byte 3: signed distance
    static constexpr uint8_t kWheel = 0xE7;        // byte 3: signed steps
    static constexpr uint8_t kRelease = 0x80;      // byte 1 of a released key or button
    /// The longest delay the mouse accepts, in milliseconds.
    static constexpr uint32_t kMaxDelayMs = 0xFFF;

    uint32_t value = 0;

    constexpr MacroAction() = default;
    constexpr explicit MacroAction(uint32_t v) : value(v) {}

    static constexpr MacroAction FromBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
    {
        return MacroAction(static_cast<uint32_t>(b0) | static_cast<uint32_t>(b1) << 8 |
                           static_cast<uint32_t>(b2) << 16 | static_cast<uint32_t>(b3) << 24);
    }

    /// Byte `n` (0..3); 0 for any other `n`.
    constexpr uint8_t Byte(unsigned n) const { return n < 4 ? static_cast<uint8_t>(value >> (8 * n)) : 0; }

    constexpr bool IsDelay() const { return Byte(0) == kDelay; }

    friend constexpr bool operator==(MacroAction, MacroAction) = default;
};

/// The loop modes of a macro (`loopType`): the editor's three loop radio buttons.
enum MacroLoopType : uint8_t
{
    MacroLoopMode1 = 1,
    MacroLoopRepeat = 2, // repeat `loopNum` times
    MacroLoopMode4 = 4,
};

/// One macro: a name, its identity in the library and up to 250 steps.
/// Index arguments are unsigned, so a negative index from a caller reads as out of range.
/// Every method treats `actionCount` as limited to 0..kMaxActions, whatever it holds.
struct MacroKey
{
    static constexpr int32_t kMaxActions = 250;
    /// The most non-delay steps a macro may hold (the editor and the upload keep to it).
    static constexpr int32_t kMaxCommandActions = 125;

    std::u16string name;
    int32_t keyIndex = 0; // identity in the library; 0 means no macro
    int32_t actionCount = 0;
    std::array<MacroAction, kMaxActions> actions{};
    uint8_t loopType = MacroLoopRepeat;
    uint8_t loopNum = 1;
    uint8_t commandActionNum = 0; // steps that are not delays

    MacroKey() = default;
    explicit MacroKey(std::u16string macroName) : name(std::move(macroName)) {}

    /// Stores `action` in slot `index` without changing the count; false for an index above 249.
    bool SetAction(uint32_t index, MacroAction action);
    /// Inserts `action` at `position` (a position past the count appends), moving the later
    /// steps up one slot; false when the macro already holds 250 steps.
    bool InsertAction(uint32_t position, MacroAction action);
    /// Removes step `index`, moving the later slots down one; slot 249 becomes 0.
    /// False when `index` is not below the count.
    bool RemoveAction(uint32_t index);
    /// Slot `index`, or slot 0 for an index of 250 or more.
    MacroAction GetAction(uint32_t index) const;

    uint8_t GetLoopType() const { return loopType; }
    uint8_t GetLoopNum() const { return loopNum; }

    /// `actionCount` limited to 0..kMaxActions.
    int32_t ValidActionCount() const;
    /// The number of steps below the count that are not delays.
    int32_t CountCommandActions() const;

    friend bool operator==(const MacroKey&, const MacroKey&) = default;
};

/// The "AllAction" value of the profile and library files: all 250 slots, whatever the count,
/// each as the upper-case hex digits of its bytes 0, 1, 2, 3 (2000 digits).
std::u16string ActionsText(const MacroKey& macro);
/// Fills all 250 slots of `macro` from an "AllAction" value; false, changing nothing, unless it
/// has exactly 2000 units. A digit pair that is no hex number gives a 0 byte. The count is kept.
bool ReadActionsText(std::u16string_view text, MacroKey& macro);
