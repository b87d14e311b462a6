/*
 * Follows a macro from its actions to the bytes the simulated mouse puts together again. Actions
 * become three-byte steps, the steps go into an image behind a four-byte header, and the image is
 * cut into packets of 25 data bytes. For a whole upload, macros are stored in the global library
 * and bound to buttons, PrepareMacroIds numbers them in the profile, and WriteMacros sends a begin
 * command followed by the packets. That order matters: numbering comes before writing, and the
 * mouse is plugged in before Connect. The later tests drop acknowledges or remove the mouse
 * midway, then check what was sent, how long the virtual clock slept and whether the next upload
 * starts over.
 */
#include "device/MacroUpload.h"

#include "DeviceLinkFixture.h"
#include "device/CommandReport.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

MacroAction Press(uint8_t code)
{
    return MacroAction::FromBytes(code, 0x00, 0, 0);
}
MacroAction Release(uint8_t code)
{
    return MacroAction::FromBytes(code, 0x80, 0, 0);
}
// The amount travels in the last byte as two's complement, so -5 is stored as 0xFB.
MacroAction Move(uint8_t code, int8_t amount)
{
    return MacroAction::FromBytes(code, 0, 0, static_cast<uint8_t>(amount));
}
// Splits the delay into three bytes, highest first: 300 ms is 0x00, 0x01, 0x2C. Bits above the
// lowest 24 are lost.
MacroAction Delay(uint32_t ms)
{
    return MacroAction::FromBytes(MacroAction::kDelay, static_cast<uint8_t>(ms >> 16), static_cast<uint8_t>(ms >> 8),
                                  static_cast<uint8_t>(ms));
}

// Appends the actions in order and then sets the command count, which has to be taken after the
// last insert to cover them all. The uint8_t is wide enough for the 250 actions of the largest
// macro used here.
MacroKey MakeMacro(const std::vector<MacroAction>& actions)
{
    MacroKey macro(u"m");
    for (MacroAction action : actions) {
        macro.InsertAction(macro.actionCount, action);
    }
    macro.commandActionNum = static_cast<uint8_t>(macro.CountCommandActions());
    return macro;
}

/// Press and release of `keys` different letters, no delays.
MacroKey Letters(int keys, uint8_t first = 0x41)
{
    // Each key gives two actions and therefore two steps. The letters start again after 26 keys,
    // so with the default `first` key 26 is 0x41 once more.
    std::vector<MacroAction> actions;
    for (int i = 0; i < keys; ++i) {
        actions.push_back(Press(static_cast<uint8_t>(first + i % 26)));
        actions.push_back(Release(static_cast<uint8_t>(first + i % 26)));
    }
    return MakeMacro(actions);
}

/// `steps` key presses, no delays.
MacroKey Presses(int steps)
{
    // One action gives one step of three bytes, which lets a test choose the upload size directly:
    // 10 presses are 30 bytes, 125 are 375.
    std::vector<MacroAction> actions;
    for (int i = 0; i < steps; ++i) {
        actions.push_back(Press(static_cast<uint8_t>(0x41 + i % 26)));
    }
    return MakeMacro(actions);
}

// Flattens the steps to a, b, c in a row, the same form in which the mouse hands back a
// reassembled macro, so the two can be compared directly.
std::vector<uint8_t> StepBytes(const std::vector<MacroDeviceStep>& steps)
{
    std::vector<uint8_t> bytes;
    for (const MacroDeviceStep& step : steps) {
        bytes.insert(bytes.end(), {step.a, step.b, step.c});
    }
    return bytes;
}

struct StepCase
{
    const char* name;
    MacroAction action;
    // Delay that follows the action; it is packed into the same step, not sent as a step of its
    // own.
    uint32_t delayMs;
    MacroDeviceStep expected;
};

class MacroStepTest : public ::testing::TestWithParam<StepCase>
{};

TEST_P(MacroStepTest, Encodes)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(EncodeMacroStep(c.action, c.delayMs), c.expected);
}

// In the first byte bit 7 marks a release, bits 4 to 6 hold the kind (1 button, 2 modifier, 3 key,
// 4 to 6 movement in X, Y and wheel) and the low four bits are the top of a 12-bit delay. The
// second byte is the rest of the delay. Releasing 0x41 with 300 ms, which is 0x12C, gives 0x80 +
// 0x30 + 0x01 = 0xB1, then 0x2C, then the key's usage 0x04. Delays above 4095 are capped to 0xFFF.
// Buttons and modifiers carry one bit in the third byte: the fifth button is 0x10.
INSTANTIATE_TEST_SUITE_P(All, MacroStepTest,
                         ::testing::Values(StepCase{"releaseLetterA300ms", Release(0x41), 300, {0xB1, 0x2C, 0x04}},
                                           StepCase{"pressWithLongDelayCapped", Press(0x41), 5000, {0x3F, 0xFF, 0x04}},
                                           StepCase{"delayExactlyMax", Press(0x42), 4095, {0x3F, 0xFF, 0x05}},
                                           StepCase{"leftShiftIsModifierBit1", Press(0xA0), 0, {0x20, 0x00, 0x02}},
                                           StepCase{"leftWindowsModifierBit3", Release(0x5B), 0, {0xA0, 0x00, 0x08}},
                                           StepCase{"leftButtonPress", Press(0xE0), 10, {0x10, 0x0A, 0x01}},
                                           StepCase{"fifthButtonRelease", Release(0xE4), 0, {0x90, 0x00, 0x10}},
                                           StepCase{"moveXNegative", Move(0xE5, -5), 0, {0x40, 0x00, 0xFB}},
                                           StepCase{"moveY", Move(0xE6, 7), 0, {0x50, 0x00, 0x07}},
                                           StepCase{"wheelDown", Move(0xE7, -1), 0, {0x60, 0x00, 0xFF}},
                                           StepCase{"keyWithoutUsage", Press(0x07), 0, {0x30, 0x00, 0x00}},
                                           StepCase{"highUsageIsModifierKind", Press(0xFB), 0, {0x20, 0x00, 0x02}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seven actions leave three steps. The 50 ms before the first press has no action to belong to and
// is dropped, the 300 ms goes into that press, and the 900 ms after it is ignored. A step with no
// delay behind it carries zero.
TEST(MacroStepsTest, KeepsOnlyTheFirstDelayAfterAnAction)
{
    const MacroKey macro =
        MakeMacro({Delay(50), Press(0x41), Delay(300), Delay(900), Release(0x41), Delay(0x123456), Press(0x42)});
    const auto steps = EncodeMacroSteps(macro);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], (MacroDeviceStep{0x31, 0x2C, 0x04}));
    EXPECT_EQ(steps[1], (MacroDeviceStep{0xBF, 0xFF, 0x04})); // 24-bit delay, capped
    EXPECT_EQ(steps[2], (MacroDeviceStep{0x30, 0x00, 0x05}));
}

TEST(MacroStepsTest, EncodesAtMost125Steps)
{
    // Steps 0 to 124 are kept. Step 124 is even and so a press, of key 124 / 2 = 62; that letter
    // is number 62 % 26 = 10, with usage 0x0E. The step occupies image bytes 376 to 378, which
    // makes byte 379 the first that must stay zero.
    const MacroKey macro = Letters(125); // 250 actions, the most a macro holds
    EXPECT_EQ(EncodeMacroSteps(macro).size(), 125u);
    const MacroImage image = BuildMacroImage(macro, 3);
    EXPECT_EQ(image[3], 125);
    EXPECT_EQ(image[4 + 3 * 124 + 2], 0x04 + 62 % 26); // the last step kept: key 62's press
    EXPECT_EQ(image[4 + 3 * 125], 0);                  // nothing after it
}

// The third header byte is the macro's number and the fourth its step count. The count is 1
// although there are two actions, because the delay is folded into the release.
TEST(MacroImageTest, HoldsHeaderAndSteps)
{
    const MacroImage image = BuildMacroImage(MakeMacro({Release(0x41), Delay(300)}), 2);
    EXPECT_EQ((std::vector<uint8_t>(image.begin(), image.begin() + 8)),
              (std::vector<uint8_t>{9, 0x90, 2, 1, 0xB1, 0x2C, 0x04, 0}));
}

struct PacketCase
{
    const char* name;
    int steps;
    // Expected parameter bytes in sending order: the high four bits are the packet's index, the
    // low four the number of packets. 0x12 is the second packet of two.
    std::vector<uint8_t> parameters;
    std::vector<uint8_t> dataCounts; // byte 5 of each packet
};

class MacroPacketTest : public ::testing::TestWithParam<PacketCase>
{};

// Joins the packets again and compares the result with the image, so a lost, repeated or misplaced
// byte shows up even when the counts are right.
TEST_P(MacroPacketTest, SplitsIntoPacketsOf25Bytes)
{
    const PacketCase& c = GetParam();
    const MacroImage image = BuildMacroImage(Presses(c.steps), 4);
    const auto packets = BuildMacroDataPackets(image);
    std::vector<uint8_t> parameters, counts;
    std::vector<uint8_t> data;
    for (const MacroDataPacket& packet : packets) {
        parameters.push_back(packet.parameter);
        counts.push_back(packet.payload[0]);
        EXPECT_EQ(packet.payload[1], 4);
        // The count in payload byte 0 includes the macro number in byte 1, hence the - 1: a count
        // of 26 means 25 step bytes starting at payload byte 2.
        data.insert(data.end(), packet.payload.begin() + 2, packet.payload.begin() + 2 + packet.payload[0] - 1);
    }
    EXPECT_EQ(parameters, c.parameters);
    EXPECT_EQ(counts, c.dataCounts);
    // The four header bytes of the image are not part of the data. Steps past 125 were cut when
    // the image was built, so the comparison is cut as well.
    EXPECT_EQ(data, std::vector<uint8_t>(image.begin() + 4, image.begin() + 4 + 3 * std::min(c.steps, 125)));
}

// Ten steps are 30 bytes, split 25 + 5, which gives counts 26 and 6. An exact multiple adds no
// empty packet: 25 steps are 75 bytes and three packets. A macro without steps still sends one
// packet, with count 1 for its number alone. The maximum of 125 steps is 375 bytes in 15 packets,
// the largest count that four bits can hold.
INSTANTIATE_TEST_SUITE_P(
    All, MacroPacketTest,
    ::testing::Values(
        PacketCase{"empty", 0, {0x01}, {1}}, PacketCase{"tenKeyActions", 10, {0x02, 0x12}, {26, 6}},
        PacketCase{"oneFullPacketNeedsNoSecond", 25, {0x03, 0x13, 0x23}, {26, 26, 26}},
        PacketCase{"fiftySteps", 50, {0x06, 0x16, 0x26, 0x36, 0x46, 0x56}, {26, 26, 26, 26, 26, 26}},
        PacketCase{"maximal",
                   125,
                   {0x0F, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F, 0x8F, 0x9F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF},
                   std::vector<uint8_t>(15, 26)},
        PacketCase{"overLongIsCut",
                   250,
                   {0x0F, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F, 0x8F, 0x9F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF},
                   std::vector<uint8_t>(15, 26)}),
    [](const auto& info) { return std::string(info.param.name); });

/// The library and the current profile for the numbering and the upload, on a wired mouse.
class MacroUploadTest : public DeviceLinkTest
{
protected:
    // The library is a global shared by all tests, so it is emptied before each test and again
    // afterwards. The text set here is the name that a button gets when its macro cannot be found.
    MacroUploadTest()
    {
        g_MacroLibrary.DeleteAll();
        g_LanguageText[34] = u"Disabled";
    }
    ~MacroUploadTest() override { g_MacroLibrary.DeleteAll(); }

    /// Adds `macro` to the library at `location` (a free slot) and returns its key index.
    int32_t AddToLibrary(const MacroItemLocation& location, const MacroKey& macro)
    {
        // The library takes ownership of the copy. The index is read out first because `stored` is
        // empty after the move.
        auto stored = std::make_unique<MacroKey>(macro);
        stored->keyIndex = g_MacroLibrary.nextMacroKeyIndex++;
        const int32_t keyIndex = stored->keyIndex;
        g_MacroLibrary.SetMacroItem(location, u"macro" + FromAscii(std::to_string(keyIndex)), std::move(stored));
        return keyIndex;
    }
    // Sets only the function and the library index. The other two code bytes stay zero until
    // PrepareMacroIds writes the loop type, the number and the loop count.
    void Bind(int button, int32_t keyIndex)
    {
        Profile().keys[button].KeyFunctionCode = {KEYFN_MACRO, 0, 0};
        Profile().keys[button].MacroKeyIndex = keyIndex;
    }
    /// Numbers with the library's copies taken, as the apply after the macro manager does.
    void Number() { PrepareMacroIds(Profile(), g_MacroLibrary, true); }

    // Counts sends, not distinct commands: a command repeated for want of an acknowledge is
    // counted each time.
    int Sent(uint8_t command) const
    {
        int n = 0;
        for (const auto& [c, p] : CommandsSent()) {
            n += c == command;
        }
        return n;
    }
};

// Macros are numbered from 1, and one bound to two buttons takes one number. In the second code
// byte the high four bits are the loop type and the low four the number, so 0x22 is a repeat of
// macro 2; the third byte is its loop count of 7. The second macro lies two folders deep and is
// still found. Button 0 has another function and keeps its bytes.
TEST_F(MacroUploadTest, ButtonsOfOneMacroShareItsNumber)
{
    const int32_t first = AddToLibrary(MacroItemLocation::AtStage0(0), Letters(5));
    g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage0(1), u"folder", 1);
    MacroKey looped = Letters(2);
    looped.loopType = MacroLoopRepeat;
    looped.loopNum = 7;
    const int32_t second = AddToLibrary(MacroItemLocation::AtStage2(1, 0, 0), looped);
    g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage1(1, 0), u"sub", 1);
    Bind(2, first);
    Bind(5, first);
    Bind(7, second);
    Profile().keys[0].KeyFunctionCode = {0x10, 0x01, 0};

    EXPECT_EQ(PrepareMacroIds(Profile(), g_MacroLibrary, true), 9);
    EXPECT_EQ(Profile().keys[2].KeyFunctionCode, (std::array<uint8_t, 3>{0x90, 0x21, 1}));
    EXPECT_EQ(Profile().keys[5].KeyFunctionCode, (std::array<uint8_t, 3>{0x90, 0x21, 1}));
    EXPECT_EQ(Profile().keys[7].KeyFunctionCode, (std::array<uint8_t, 3>{0x90, 0x22, 7}));
    EXPECT_EQ(Profile().keys[0].KeyFunctionCode, (std::array<uint8_t, 3>{0x10, 0x01, 0}));
    // The four actions of two letters show that the library's macro was copied into the button.
    EXPECT_EQ(Profile().keys[7].macro.actionCount, 4);
}

// The loop type still goes into the high four bits, giving 0x41 for macro 1, but the loop count of
// 9 is replaced by 0.
TEST_F(MacroUploadTest, LoopTypeOtherThanRepeatSendsNoCount)
{
    MacroKey macro = Letters(1);
    macro.loopType = MacroLoopMode4;
    macro.loopNum = 9;
    Bind(1, AddToLibrary(MacroItemLocation::AtStage0(0), macro));
    Number();
    EXPECT_EQ(Profile().keys[1].KeyFunctionCode, (std::array<uint8_t, 3>{0x90, 0x41, 0}));
}

// Neither an index that no macro has nor index 0 is found. The button then loses its function code
// and takes the name for a disabled button.
TEST_F(MacroUploadTest, MacroGoneFromLibraryDisablesTheButton)
{
    Bind(3, 4242);
    Bind(4, 0);
    Number();
    for (int k : {3, 4}) {
        EXPECT_EQ(Profile().keys[k].KeyFunctionCode, (std::array<uint8_t, 3>{0, 0, 0})) << k;
        EXPECT_EQ(Profile().keys[k].name, u"Disabled");
    }
}

TEST_F(MacroUploadTest, SearchStopsAtTheFirstFreeSlot)
{
    // A gap a damaged file left: the macro after it is not found.
    const int32_t hidden = AddToLibrary(MacroItemLocation::AtStage0(2), Letters(1));
    Bind(1, hidden);
    Number();
    EXPECT_EQ(Profile().keys[1].KeyFunctionCode[0], 0);
}

// With false as the last argument the button's actions are left alone, here none at all, while its
// command count still becomes the library macro's 6, a press and a release for each of three
// letters.
TEST_F(MacroUploadTest, WithoutCopyTheButtonKeepsItsOwnMacro)
{
    const int32_t key = AddToLibrary(MacroItemLocation::AtStage0(0), Letters(3));
    Bind(6, key);
    Profile().keys[6].SetMacro(nullptr); // empty copy
    PrepareMacroIds(Profile(), g_MacroLibrary, false);
    EXPECT_EQ(Profile().keys[6].macro.actionCount, 0);
    EXPECT_EQ(Profile().keys[6].macro.commandActionNum, 6); // the count always follows the library
}

// Buttons 2 and 5 share a macro, so two macros are uploaded and not three. The small one has 3
// steps, 9 bytes, and needs one packet; the full one needs 15. Comparing the mouse's bytes with
// freshly encoded steps covers encoding, splitting and numbering together.
TEST_F(MacroUploadTest, MouseReassemblesEveryUploadedMacro)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const MacroKey small = MakeMacro({Release(0x41), Delay(300), Press(0xE0), Delay(20), Release(0xE0)});
    const MacroKey full = Presses(125);
    Bind(2, AddToLibrary(MacroItemLocation::AtStage0(0), small));
    Bind(5, Profile().keys[2].MacroKeyIndex);
    Bind(7, AddToLibrary(MacroItemLocation::AtStage0(1), full));
    Number();

    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 2);
    EXPECT_EQ(firmware->MacroData(1), StepBytes(EncodeMacroSteps(small)));
    EXPECT_EQ(firmware->MacroData(2), StepBytes(EncodeMacroSteps(full)));
    EXPECT_EQ(Sent(DEVCMD_MACRO_BEGIN), 1);
    EXPECT_EQ(Sent(DEVCMD_MACRO_DATA), 1 + 15);
    const auto begin = firmware->CommandPayload(DEVCMD_MACRO_BEGIN, 1);
    ASSERT_TRUE(begin.has_value());
    EXPECT_EQ((*begin)[0], 0xFF) << "byte 5 of the begin";
    EXPECT_TRUE(std::all_of(begin->begin() + 1, begin->end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(link.m_bDeviceWritten);
    // Begin: 60 ms then 10 ms; each data packet 120 ms before its acknowledge.
    EXPECT_EQ(clock.TotalSleptMs(), 60u + 10u + 16u * 120u);
}

TEST_F(MacroUploadTest, UnchangedMacrosSendNothingAndOneChangeResendsAll)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    Bind(1, AddToLibrary(MacroItemLocation::AtStage0(0), Letters(2)));
    Bind(3, AddToLibrary(MacroItemLocation::AtStage0(1), Letters(3)));
    Number();
    WriteMacros(link, clock, Profile(), true);
    // Clears the record of the first upload, so that the checks below see only what the second one
    // sends.
    Forget();

    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 0);
    EXPECT_TRUE(CommandsSent().empty());
    EXPECT_FALSE(link.m_bDeviceWritten);

    // Changes the button's copy and not the library: the upload compares and sends the profile's
    // macros. Both go out again although only one differs, after a new begin. With 12 and 18 bytes
    // each fits one packet.
    Profile().keys[3].macro.actions[0] = Press(0x5A);
    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 2);
    EXPECT_EQ(Sent(DEVCMD_MACRO_BEGIN), 1);
    EXPECT_EQ(Sent(DEVCMD_MACRO_DATA), 2);
}

// A command is sent at most four times. Eight dropped acknowledges therefore use up the begin and
// the first packet, and the second packet is still sent and answered at once.
TEST_F(MacroUploadTest, UnacknowledgedPacketIsRetriedAndTheNextStillSent)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    Bind(1, AddToLibrary(MacroItemLocation::AtStage0(0), Presses(10)));
    Number();
    firmware->DropAcknowledges(4 + 4); // the begin and packet 0 are given up
    WriteMacros(link, clock, Profile(), true);

    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 4; ++i) {
        expected.emplace_back(0x11, 1);
    }
    for (int i = 0; i < 4; ++i) {
        expected.emplace_back(0x10, 0x02);
    }
    expected.emplace_back(0x10, 0x12);
    EXPECT_EQ(CommandsSent(), expected);
    // A resend is a new report: it takes the next sequence number, which wraps from 255 to 0, and
    // the checksum has to match the new bytes.
    std::vector<int> sequences;
    for (const FirmwareSet& set : firmware->Commands()) {
        sequences.push_back(set.bytes[2]);
        EXPECT_EQ(set.bytes[4], CommandReport::Checksum(set.bytes));
    }
    for (size_t i = 1; i < sequences.size(); ++i) {
        EXPECT_EQ(sequences[i], (sequences[i - 1] + 1) & 0xFF);
    }
    // Begin: 4 x (60 + 60), 10; packet 0: 4 x (120 + 60); packet 1: 120.
    EXPECT_EQ(clock.TotalSleptMs(), 4u * 120u + 10u + 4u * 180u + 120u);
}

// The route is chosen again for each send, so the upload carries on after the cable has gone. One
// begin on the cable, one on the receiver and two packets for 30 bytes make the four entries. The
// macro arrives whole, so nothing is left marked as incomplete.
TEST_F(MacroUploadTest, CableGoneMidUploadGoesOnThroughTheReceiver)
{
    firmware->Plug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver);
    Connect();
    const MacroKey macro = Presses(10);
    Bind(2, AddToLibrary(MacroItemLocation::AtStage0(0), macro));
    Number();
    firmware->VanishAfterNextCommand(ConnectionKind::Wired); // right after the begin

    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 1);
    // The begin's acknowledge never comes on the cable; its resend and the packets take the receiver.
    std::vector<ConnectionKind> route;
    for (const FirmwareSet& set : firmware->Commands()) {
        route.push_back(set.kind);
    }
    EXPECT_EQ(route, (std::vector<ConnectionKind>{ConnectionKind::Wired, ConnectionKind::Receiver,
                                                  ConnectionKind::Receiver, ConnectionKind::Receiver}));
    EXPECT_EQ(firmware->MacroData(1), StepBytes(EncodeMacroSteps(macro)));
    EXPECT_FALSE(link.Image().macroUploadIncomplete);
}

// The result is 0 and the image is marked incomplete, which makes the next call send everything
// even though the profile has not changed. The three packets then are one for the first macro's 12
// bytes and two for the second's 30.
TEST_F(MacroUploadTest, UploadStopsWhenTheMouseHasGoneAndGoesWholeWhenItIsBack)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const MacroKey first = Letters(2);
    const MacroKey second = Presses(10);
    Bind(1, AddToLibrary(MacroItemLocation::AtStage0(0), first));
    Bind(3, AddToLibrary(MacroItemLocation::AtStage0(1), second));
    Number();
    firmware->VanishAfterNextCommand(ConnectionKind::Wired);

    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 0);
    EXPECT_EQ(CommandsSent(), (std::vector<std::pair<int, int>>{{DEVCMD_MACRO_BEGIN, 1}}));
    // The begin waits out its four sends as any command does; no packet waits for a mouse that has gone.
    EXPECT_EQ(clock.TotalSleptMs(), 4u * 120u + 10u);
    EXPECT_TRUE(link.Image().macroUploadIncomplete);

    firmware->Plug(ConnectionKind::Wired);
    // Until the queued scans have run, the link does not know of the returned mouse; the ASSERT
    // makes sure that it has a command handle before the upload is tried again.
    dispatcher.Drain(); // the scans of the removal and the arrival
    ASSERT_TRUE(link.CommandHandle());
    Forget();
    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 2);
    EXPECT_EQ(Sent(DEVCMD_MACRO_BEGIN), 1);
    EXPECT_EQ(Sent(DEVCMD_MACRO_DATA), 3);
    EXPECT_EQ(firmware->MacroData(1), StepBytes(EncodeMacroSteps(first)));
    EXPECT_EQ(firmware->MacroData(2), StepBytes(EncodeMacroSteps(second)));
}

struct UploadFault
{
    const char* name;
    int keptAcknowledges; // answered before four in a row are dropped
};

class MacroUploadFaultTest : public MacroUploadTest, public ::testing::WithParamInterface<UploadFault>
{};

TEST_P(MacroUploadFaultTest, UploadNotTakenWholeIsSentAgainByTheNextOne)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const MacroKey first = Letters(2);   // one packet
    const MacroKey second = Presses(10); // two packets
    Bind(1, AddToLibrary(MacroItemLocation::AtStage0(0), first));
    Bind(3, AddToLibrary(MacroItemLocation::AtStage0(1), second));
    Number();
    // Lets the given number of acknowledges through and then drops four, exactly the sends of one
    // command, so one chosen command is given up and those after it are answered.
    firmware->DropAcknowledges(4, GetParam().keptAcknowledges);
    WriteMacros(link, clock, Profile(), true);
    EXPECT_TRUE(link.Image().macroUploadIncomplete);
    // Taking the image fills the macro caches from the profile, after which a comparison alone
    // would find nothing to send. The incomplete mark has to survive this for the second upload to
    // happen.
    link.SyncDeviceImage(); // a report from the mouse retakes the image meanwhile
    Forget();

    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 2);
    EXPECT_EQ(
        CommandsSent(),
        (std::vector<std::pair<int, int>>{
            {DEVCMD_MACRO_BEGIN, 1}, {DEVCMD_MACRO_DATA, 0x01}, {DEVCMD_MACRO_DATA, 0x02}, {DEVCMD_MACRO_DATA, 0x12}}));
    EXPECT_EQ(firmware->MacroData(1), StepBytes(EncodeMacroSteps(first)));
    EXPECT_EQ(firmware->MacroData(2), StepBytes(EncodeMacroSteps(second)));
    EXPECT_FALSE(link.Image().macroUploadIncomplete);

    // The complete upload has cleared the mark, so a third call finds nothing to do.
    Forget();
    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 0);
    EXPECT_TRUE(CommandsSent().empty());
}

// Acknowledges are used up in sending order: begin, the first macro's only packet, then the second
// macro's two. Keeping 0 loses the begin, keeping 1 loses the first macro, and keeping 3 loses
// only the last packet.
INSTANTIATE_TEST_SUITE_P(All, MacroUploadFaultTest,
                         ::testing::Values(UploadFault{"beginGivenUp", 0}, UploadFault{"firstMacroGivenUp", 1},
                                           UploadFault{"lastPacketGivenUp", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacroUploadTest, RetakeFillsCachesWithoutSending)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    Bind(4, AddToLibrary(MacroItemLocation::AtStage0(0), Letters(2)));
    Number();
    link.SyncDeviceImage();
    EXPECT_TRUE(CommandsSent().empty());
    EXPECT_EQ(WriteMacros(link, clock, Profile(), true), 0); // the caches already hold it
}

// Being bound to a macro is enough: the library is empty here and nothing has been numbered.
TEST_F(MacroUploadTest, ProfileHasMacroKey)
{
    EXPECT_FALSE(ProfileHasMacroKey(Profile()));
    Bind(8, 1);
    EXPECT_TRUE(ProfileHasMacroKey(Profile()));
}

} // namespace
