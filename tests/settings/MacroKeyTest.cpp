/*
 * Exercises a macro's fixed array of steps through inserting, removing, setting and reading, with
 * the count and the indices pushed past their limits. Most tests build a macro with MacroWith,
 * whose neighbouring steps differ, so a step moved to the wrong slot is noticed.
 */
#include "settings/MacroKey.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

MacroAction Key(uint8_t vk)
{
    return MacroAction::FromBytes(vk, 0x00, 0x00, 0x00);
}

std::unique_ptr<MacroKey> MacroWith(int count)
{
    auto macro = std::make_unique<MacroKey>(u"m");
    for (int i = 0; i < count; ++i) {
        // The byte wraps for long macros: step 191 is 0x00 and step 194 is 0x03, the kDelay byte,
        // so a full macro is a poor base for counting commands.
        EXPECT_TRUE(macro->InsertAction(static_cast<uint32_t>(i), Key(static_cast<uint8_t>(0x41 + i))));
    }
    return macro;
}

} // namespace

TEST(MacroActionTest, BytesAreLowestFirst)
{
    const MacroAction delay = MacroAction::FromBytes(MacroAction::kDelay, 0x00, 0x0F, 0xFF);
    // The first byte given is the lowest: 03, 00, 0F, FF reads as 0xFF0F0003. Asking for a byte
    // past the fourth gives 0.
    EXPECT_EQ(delay.value, 0xFF0F0003u);
    EXPECT_EQ(delay.Byte(0), 0x03);
    EXPECT_EQ(delay.Byte(2), 0x0F);
    EXPECT_EQ(delay.Byte(3), 0xFF);
    EXPECT_EQ(delay.Byte(4), 0);
    EXPECT_TRUE(delay.IsDelay());
    EXPECT_FALSE(Key(0x41).IsDelay());
}

TEST(MacroKeyTest, NewMacroHasItsDefaults)
{
    const auto macro = std::make_unique<MacroKey>(u"Combo");
    EXPECT_EQ(macro->name, u"Combo");
    EXPECT_EQ(macro->keyIndex, 0);
    EXPECT_EQ(macro->actionCount, 0);
    EXPECT_EQ(macro->GetLoopType(), 2);
    EXPECT_EQ(macro->GetLoopNum(), 1);
    EXPECT_EQ(macro->commandActionNum, 0);
    for (MacroAction a : macro->actions) {
        EXPECT_EQ(a.value, 0u);
    }
}

TEST(MacroKeyTest, InsertPastTheCountAppends)
{
    auto macro = MacroWith(5);
    // Index 300 is cut to the count, so the step lands in slot 5 with no gap before it.
    EXPECT_TRUE(macro->InsertAction(300, Key(0x5A)));
    EXPECT_EQ(macro->actionCount, 6);
    EXPECT_EQ(macro->GetAction(5), Key(0x5A));
    EXPECT_EQ(macro->GetAction(4), Key(0x45));
}

TEST(MacroKeyTest, InsertInTheMiddleMovesLaterStepsUp)
{
    auto macro = MacroWith(3);
    EXPECT_TRUE(macro->InsertAction(1, Key(0x5A)));
    EXPECT_EQ(macro->GetAction(0), Key(0x41));
    EXPECT_EQ(macro->GetAction(1), Key(0x5A));
    EXPECT_EQ(macro->GetAction(2), Key(0x42));
    EXPECT_EQ(macro->GetAction(3), Key(0x43));
}

TEST(MacroKeyTest, FullMacroRefusesInsert)
{
    auto macro = MacroWith(MacroKey::kMaxActions);
    // Refused before anything moves; otherwise the last step would fall off the end.
    EXPECT_FALSE(macro->InsertAction(0, Key(0x5A)));
    EXPECT_EQ(macro->actionCount, MacroKey::kMaxActions);
    EXPECT_EQ(macro->GetAction(0), Key(0x41));
}

TEST(MacroKeyTest, RemoveMovesDownAndClearsTheLastSlot)
{
    auto macro = MacroWith(MacroKey::kMaxActions);
    const MacroAction last = macro->GetAction(249);
    EXPECT_TRUE(macro->RemoveAction(0));
    EXPECT_EQ(macro->actionCount, 249);
    EXPECT_EQ(macro->GetAction(0), Key(0x42));
    EXPECT_EQ(macro->GetAction(248), last);
    EXPECT_EQ(macro->GetAction(249).value, 0u);
    // The count is now 249, so index 249 is no longer a held step.
    EXPECT_FALSE(macro->RemoveAction(249));
}

TEST(MacroKeyTest, OutOfRangeIndicesStayInsideTheArray)
{
    auto macro = MacroWith(2);
    EXPECT_FALSE(macro->SetAction(250, Key(0x5A)));
    EXPECT_FALSE(macro->SetAction(static_cast<uint32_t>(-1), Key(0x5A)));
    // SetAction is bounded by the 250 slots, not by the count of 2.
    EXPECT_TRUE(macro->SetAction(249, Key(0x5A)));
    EXPECT_EQ(macro->actionCount, 2); // setting a slot never changes the count
    // Reading out of range falls back to slot 0, so the result is a real step, not a zero.
    EXPECT_EQ(macro->GetAction(250), Key(0x41));
    EXPECT_EQ(macro->GetAction(static_cast<uint32_t>(-1)), Key(0x41));
    EXPECT_FALSE(macro->RemoveAction(static_cast<uint32_t>(-1)));
    EXPECT_EQ(macro->actionCount, 2);
}

TEST(MacroKeyTest, BadCountIsTreatedAsLimited)
{
    auto macro = MacroWith(1);
    // A count of 300 acts as 250: full for an insert, and removing step 249 leaves 249.
    macro->actionCount = 300;
    EXPECT_FALSE(macro->InsertAction(0, Key(0x5A)));
    EXPECT_TRUE(macro->RemoveAction(249));
    EXPECT_EQ(macro->actionCount, 249);

    macro->actionCount = -5;
    EXPECT_EQ(macro->ValidActionCount(), 0);
    EXPECT_FALSE(macro->RemoveAction(0));
    // A count of -5 acts as 0, so index 7 becomes slot 0 and the count becomes 1.
    EXPECT_TRUE(macro->InsertAction(7, Key(0x5A)));
    EXPECT_EQ(macro->actionCount, 1);
    EXPECT_EQ(macro->GetAction(0), Key(0x5A));
}

TEST(MacroKeyTest, CommandActionsCountOnlyHeldNonDelaySteps)
{
    auto macro = MacroWith(3);
    EXPECT_TRUE(macro->InsertAction(1, MacroAction::FromBytes(MacroAction::kDelay, 0, 0, 50)));
    EXPECT_TRUE(macro->SetAction(200, Key(0x5A))); // beyond the count: not a held step
    // Four steps are held, 0x41, the delay, 0x42 and 0x43; without the delay that makes 3.
    EXPECT_EQ(macro->CountCommandActions(), 3);
}
