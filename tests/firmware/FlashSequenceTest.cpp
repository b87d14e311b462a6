#include "FlashFixture.h"

#include <algorithm>

namespace {

bool IsRead(std::span<const uint8_t> r, uint32_t address)
{
    const uint32_t a = uint32_t(r[5]) << 16 | uint32_t(r[6]) << 8 | r[7];
    return r[3] == FLASHCMD_ACCESS && r[1] == 0 && r[2] > 0 && a == address;
}

bool IsWriteAt(std::span<const uint8_t> r, uint32_t address)
{
    const uint32_t a = uint32_t(r[5]) << 16 | uint32_t(r[6]) << 8 | r[7];
    return r[3] == FLASHCMD_ACCESS && r[1] > 0 && a == address;
}

bool IsCommandAt(std::span<const uint8_t> r, uint8_t command, uint32_t address)
{
    const uint32_t a = uint32_t(r[5]) << 16 | uint32_t(r[6]) << 8 | r[7];
    return r[3] == command && a == address;
}

bool IsRead(std::span<const uint8_t> r)
{
    return r[3] == FLASHCMD_ACCESS && r[1] == 0;
}

} // namespace

using FlashSequenceTest = FlashFixture;

TEST_F(FlashSequenceTest, CurrentFirmwareIsOnlyRead)
{
    target.Install(baseBytes, appBytes);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    ASSERT_EQ(target.Sets().size(), 1u);
    const auto& r = target.Sets()[0];
    EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.begin() + 8),
              (std::vector<uint8_t>{0xBF, 0x00, 0x10, 0x00, 0x00, 0x02, 0xB0, 0x70}));
    EXPECT_TRUE(std::all_of(r.begin() + 8, r.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(host.statuses, std::vector<std::u16string>{u"T293"});
    char expected[32];
    std::snprintf(expected, sizeof expected, "Device CS:%.8x", unsigned(sequence.AppCs()));
    EXPECT_EQ(host.deviceCs, std::vector<std::u16string>{FromAscii(expected)});
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{5, 5}));
}

TEST_F(FlashSequenceTest, UnsupportedMouseGetsNoReport)
{
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(false), FlashOutcome::Unsupported);
    EXPECT_TRUE(target.Sets().empty());
    EXPECT_EQ(host.statuses, std::vector<std::u16string>{u"T292"});
    EXPECT_EQ(host.deviceCs, std::vector<std::u16string>{u""});
}

TEST_F(FlashSequenceTest, UpdateWritesVerifiesRestartsAndFindsTheNewFirmware)
{
    target.Memory()[0x07E001] = 0x05;
    // The bytes the 36 of 0xFF go to, and the one after them, start as something else.
    std::fill_n(target.Memory().begin() + 0x07E008, 0x25, uint8_t(0x5A));
    std::u16string statusAtRestart;
    target.filter = [&](std::span<const uint8_t> r) {
        if (r[3] == FLASHCMD_RESTART) {
            statusAtRestart = host.statuses.back();
        }
        return HidStatus::Ok;
    };
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.Maximum(), 3965u);
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);

    EXPECT_TRUE(std::ranges::equal(Area(kAppAddress, kNewAppSize), appBytes));
    EXPECT_TRUE(std::ranges::equal(Area(kDeviceHeaderAddress, 16), std::span(appBytes).first(16)));
    EXPECT_EQ(target.BaseChanges(), 0); // the probe found the base area as the image has it
    EXPECT_EQ(Writes(kAppAddress, 0x07C000), 794);
    const auto tail = std::find_if(target.Sets().begin(), target.Sets().end(),
                                   [](const auto& r) { return IsWriteAt(r, kAppAddress + 793 * 128); });
    ASSERT_NE(tail, target.Sets().end());
    EXPECT_EQ((*tail)[1], 0x40);
    EXPECT_EQ(target.CountSets(FLASHCMD_CLEAR_APP), 1); // the area was in use
    EXPECT_EQ(target.Restarts(), 1);
    EXPECT_TRUE(g_FirmwareUpdating);

    // Parameter area: three sectors erased, the counter in byte 1 bumped, 36 bytes of 0xFF.
    EXPECT_EQ(target.Memory()[0x07E001], 0x06);
    EXPECT_TRUE(std::ranges::all_of(Area(0x07E008, 0x24), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(target.Memory()[0x07E008 + 0x24], 0x5A) << "36 bytes, not 37";
    EXPECT_EQ(statusAtRestart, u"T304  ....3") << "the countdown shows before the mouse leaves";
    EXPECT_EQ(target.CountSets(FLASHCMD_ERASE_SECTOR), 3);
    EXPECT_EQ(target.CountSets(FLASHCMD_WRITE_BYTES), 2);

    EXPECT_EQ(host.statuses.back(), u"T293");
    EXPECT_TRUE(host.Showed(u"T299") && host.Showed(u"T300") && host.Showed(u"T303"));
    EXPECT_TRUE(host.Showed(u"T304  ....3") && host.Showed(u"T305  ....1") && host.Showed(u"T306  ....20"));
    EXPECT_EQ(host.percents.front(), u"0%");
    EXPECT_NE(std::find(host.percents.begin(), host.percents.end(), u"80.1%"), host.percents.end());
    EXPECT_EQ(host.percents.back(), u"100.0%"); // the read-back runs past the maximum
    EXPECT_EQ(host.position, 3176u + 794u);
    EXPECT_EQ(host.maximum, 3965u);
    const auto sleeps = clock.Sleeps();
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1000u), 26);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 3000u), 1);
}

TEST_F(FlashSequenceTest, DifferentBaseAreaIsErasedWrittenAndVerifiedFirst)
{
    target.Install(MakeStandInImage(kBaseImageResource, kBaseAreaEnd, 9), MakeStandInImage(kAppImageResource, 512));
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    EXPECT_TRUE(std::ranges::equal(Area(0, kBaseAreaEnd), std::span(baseBytes).first(kBaseAreaEnd)));
    EXPECT_EQ(Writes(0, kBaseAreaEnd), 1376);
    EXPECT_EQ(target.CountSets(FLASHCMD_UNLOCK), 2);
    EXPECT_FALSE(target.Unlocked()); // locked again after the write
    EXPECT_TRUE(host.Showed(u"T295(1/1419)") && host.Showed(u"T295(1419/1419)"));
    EXPECT_TRUE(host.Showed(u"T297(1376/1376)"));
    EXPECT_TRUE(std::ranges::equal(Area(kAppAddress, kNewAppSize), appBytes));
}

TEST_F(FlashSequenceTest, BaseAreaThatReadsBackWrongAfterItsWriteStopsTheUpdate)
{
    target.Install(MakeStandInImage(kBaseImageResource, kBaseAreaEnd, 9), MakeStandInImage(kAppImageResource, 512));
    target.CorruptWritesAt(0x5000 + 17);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::BaseVerifyFailed);
    EXPECT_EQ(host.statuses.back(), u"T298");
    EXPECT_TRUE(host.Showed(u"T297(160/1376)")) << "the blocks before it matched";
    EXPECT_FALSE(host.Showed(u"T297(161/1376)"));
    EXPECT_EQ(Writes(kAppAddress, 0x07C000), 0);
    EXPECT_EQ(target.Restarts(), 0);
}

TEST_F(FlashSequenceTest, AnEmptyApplicationAreaIsNotCleared)
{
    std::fill(target.Memory().begin() + kAppAddress, target.Memory().begin() + 0x07C000, uint8_t(0xFF));
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    EXPECT_EQ(target.CountSets(FLASHCMD_CLEAR_APP), 0);
    EXPECT_FALSE(host.Showed(u"T299"));
    EXPECT_TRUE(std::ranges::equal(Area(kAppAddress, kNewAppSize), appBytes));
}

TEST_F(FlashSequenceTest, EveryPauseFollowsItsReport)
{
    struct Pause
    {
        const char* name;
        bool baseDiffers; // which of the two runs below
        std::function<bool(std::span<const uint8_t>)> report;
        int occurrence;               // 0: the first such report
        std::vector<uint32_t> sleeps; // before the next report
    };
    const auto at = [](uint8_t command, uint32_t address) {
        return [=](std::span<const uint8_t> r) { return IsCommandAt(r, command, address); };
    };
    const auto read = [](uint32_t address) { return [=](std::span<const uint8_t> r) { return IsRead(r, address); }; };
    const auto write = [](uint32_t address) {
        return [=](std::span<const uint8_t> r) { return IsWriteAt(r, address); };
    };
    const auto unlock = [](UnlockValue value) {
        return [=](std::span<const uint8_t> r) {
            return r[3] == FLASHCMD_UNLOCK && std::equal(value.begin(), value.end(), r.begin() + 4);
        };
    };
    const std::vector<uint32_t> countdown(26, 1000);
    // clang-format off
    const std::vector<Pause> pauses = {
        {"deviceHeaderRead",       false, read(kDeviceHeaderAddress), 0, {5, 5}},
        {"matchingProbeBlock",     false, read(kProbeAddress + 0x80), 0, {5, 5}},
        {"differingProbeBlock",    true,  read(kProbeAddress), 0, {5}},
        {"unlock",                 true,  unlock(settings.unlockValue), 0, {100}},
        {"sectorErase",            true,  at(FLASHCMD_ERASE_SECTOR, 0x001000), 0, {200}},
        {"basePacket",             true,  write(0x000080), 0, {40}},
        {"lockAgain",              true,  unlock({0, 0, 0, 0}), 0, {100}},
        {"baseVerifyBlock",        true,  read(0x000080), 0, {5, 5}},
        {"applicationHeaderRead",  false, read(kAppAddress), 0, {5}},
        {"clearApplication",       false, at(FLASHCMD_CLEAR_APP, 0), 0, {3000}},
        {"refusedPacket",          false, write(kAppAddress + 0x1000), 0, {100}},
        {"itsRetry",               false, write(kAppAddress + 0x1000), 1, {40}},
        {"readBackBlock",          false, read(kAppAddress + 0x80), 0, {5, 5}},
        {"parameterSectorErase",   false, at(FLASHCMD_ERASE_SECTOR, 0x07F000), 0, {100}},
        {"parameterBlockRead",     false, read(0x07E000), 0, {5, 5}},
        {"parameterBlockWrite",    false, at(FLASHCMD_WRITE_BYTES, 0x07E000), 0, {100}},
        {"parameterErase7C",       false, at(FLASHCMD_ERASE_SECTOR, 0x07C000), 0, {100}},
        {"parameterErase7D",       false, at(FLASHCMD_ERASE_SECTOR, 0x07D000), 0, {100}},
        {"parameterOnes",          false, at(FLASHCMD_WRITE_BYTES, 0x07E008), 0, {100}},
        {"restart",                false, at(FLASHCMD_RESTART, 0), 0, countdown},
    };
    // clang-format on
    std::map<bool, std::vector<std::array<uint8_t, kFlashReportLength>>> sent;
    std::map<bool, std::vector<std::pair<size_t, uint32_t>>> slept;
    for (bool baseDiffers : {false, true}) {
        TestClock runClock;
        FlashTarget mouse(runClock, settings.unlockValue);
        mouse.Install(baseDiffers ? MakeStandInImage(kBaseImageResource, kBaseAreaEnd, 9) : baseBytes,
                      MakeStandInImage(kAppImageResource, 90000, 2));
        auto refused = std::make_shared<int>(1);
        mouse.filter = [=](std::span<const uint8_t> r) {
            return IsWriteAt(r, kAppAddress + 0x1000) && (*refused)-- > 0 ? HidStatus::Io : HidStatus::Ok;
        };
        runClock.reports = [&] { return mouse.Attempts().size(); };
        RecordingHost shown;
        FlashSequence sequence([&] { return mouse.Handle(); }, runClock, shown, app, base, settings);
        ASSERT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current) << baseDiffers;
        sent[baseDiffers] = mouse.Attempts();
        slept[baseDiffers] = runClock.sleepsAfter;
    }
    for (const Pause& p : pauses) {
        const auto& reports = sent[p.baseDiffers];
        int seen = -1;
        size_t index = reports.size();
        for (size_t i = 0; i < reports.size() && seen < p.occurrence; ++i) {
            if (p.report(reports[i]) && ++seen == p.occurrence) {
                index = i;
            }
        }
        ASSERT_LT(index, reports.size()) << p.name;
        std::vector<uint32_t> after;
        for (const auto& [count, ms] : slept[p.baseDiffers]) {
            if (count == index + 1) {
                after.push_back(ms);
            }
        }
        EXPECT_EQ(after, p.sleeps) << p.name;
    }
}

TEST_F(FlashSequenceTest, BaseAreaIsWrittenOnlyWhenAllThreeProbesDiffer)
{
    struct Case
    {
        const char* name;
        std::vector<bool> passDiffers; // per probe pass, until the list ends
        int probeReads;
        bool written;
    };
    const std::vector<Case> cases = {
        {"firstMatches", {false}, 32, false},
        {"secondMatches", {true, false, false}, 1 + 32 + 32, false},
        {"thirdMatches", {true, true, false}, 1 + 1 + 32, false},
        {"allDiffer", {true, true, true}, 3 + 1, true},
    };
    for (const Case& c : cases) {
        FlashTarget mouse(clock, settings.unlockValue);
        mouse.Install(baseBytes, MakeStandInImage(kAppImageResource, 512));
        // The first block of the probe window reads wrong in the passes that are to differ.
        size_t pass = 0;
        mouse.filter = [&](std::span<const uint8_t> r) {
            if (IsRead(r, kProbeAddress)) {
                const bool differs = pass < c.passDiffers.size() && c.passDiffers[pass];
                mouse.Memory()[kProbeAddress] = uint8_t(baseBytes[kProbeAddress] ^ (differs ? 0x80 : 0));
                ++pass;
            }
            return HidStatus::Ok;
        };
        RecordingHost shown;
        FlashSequence sequence([&] { return mouse.Handle(); }, clock, shown, app, base, settings);
        EXPECT_TRUE(sequence.UpdateBaseImage()) << c.name;
        int reads = 0;
        for (const auto& r : mouse.Sets()) {
            const uint32_t a = uint32_t(r[5]) << 16 | uint32_t(r[6]) << 8 | r[7];
            reads += IsRead(r, a) && a >= kProbeAddress && a < kProbeAddress + kProbeSize;
        }
        // Written: three probe passes stop at once, the read after the erase, and the verify.
        EXPECT_EQ(reads, c.written ? c.probeReads + 32 : c.probeReads) << c.name;
        EXPECT_EQ(mouse.BaseChanges() > 0, c.written) << c.name;
    }
}

struct FailureCase
{
    const char* name;
    std::function<void(FlashFixture&)> fault;
    FlashOutcome outcome;
    std::u16string status;
    bool appWritten;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class FlashFailureTest : public FlashFixture, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(FlashFailureTest, EndsWithItsTextAndNeverRestarts)
{
    const FailureCase& c = GetParam();
    c.fault(*this);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), c.outcome);
    ASSERT_FALSE(host.statuses.empty());
    EXPECT_EQ(host.statuses.back(), c.status);
    EXPECT_EQ(target.Restarts(), 0);
    EXPECT_FALSE(g_FirmwareUpdating);
    EXPECT_EQ(target.BaseChanges(), 0);
    EXPECT_EQ(Writes(kAppAddress, 0x07C000) > 0, c.appWritten);
    EXPECT_EQ(target.CountSets(FLASHCMD_WRITE_BYTES), 0);
    if (!c.appWritten) {
        EXPECT_TRUE(std::ranges::all_of(target.Sets(), [](const auto& r) { return IsRead(r); }))
            << "nothing but reads reached the mouse";
    }
    if (c.outcome == FlashOutcome::ChecksumWrong) {
        // The area that failed its check is cleared, so the mouse never boots it.
        EXPECT_EQ(target.CountSets(FLASHCMD_CLEAR_APP), 2);
        EXPECT_TRUE(std::ranges::all_of(Area(kAppAddress, kNewAppSize), [](uint8_t b) { return b == 0xFF; }));
    }
}

namespace {

using Fault = std::function<void(FlashFixture&)>;

Fault RefuseWritesAt(uint32_t address, int times)
{
    return [=](FlashFixture& f) {
        auto left = std::make_shared<int>(times);
        f.target.filter = [=](std::span<const uint8_t> r) {
            return IsWriteAt(r, address) && (*left)-- > 0 ? HidStatus::Io : HidStatus::Ok;
        };
    };
}

/// Runs `then` on the mouse when the sequence sends the read or write (`write`) at `address`.
Fault When(uint32_t address, bool write, std::function<void(FlashTarget&)> then)
{
    return [=](FlashFixture& f) {
        f.target.filter = [&f, address, write, then](std::span<const uint8_t> r) {
            if (write ? IsWriteAt(r, address) : IsRead(r, address)) {
                then(f.target);
            }
            return HidStatus::Ok;
        };
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    All, FlashFailureTest,
    ::testing::Values(
        FailureCase{"noAnswerAtCheck", [](FlashFixture& f) { f.target.StopAnswering(); }, FlashOutcome::NoAnswer,
                    u"T291", false},
        FailureCase{"shortReplyAtCheck", [](FlashFixture& f) { f.target.SetShortReplies(true); },
                    FlashOutcome::NoAnswer, u"T291", false},
        FailureCase{"headerNotReturned", [](FlashFixture& f) { f.target.FailNextGets(1); }, FlashOutcome::NoAnswer,
                    u"T291", false},
        FailureCase{"probeUnanswered", When(kProbeAddress, false, [](FlashTarget& t) { t.StopAnswering(); }),
                    FlashOutcome::ReadFailed, u"T163", false},
        FailureCase{"probeNotReturned", When(kProbeAddress + 0x100, false, [](FlashTarget& t) { t.FailNextGets(1); }),
                    FlashOutcome::ReadFailed, u"T163", false},
        FailureCase{"noBaseImage", [](FlashFixture& f) { LoadBaseImageBytes({}, f.base); }, FlashOutcome::BadImage,
                    u"T162", false},
        FailureCase{
            "baseImageShorterThanTheBaseArea",
            [](FlashFixture& f) { LoadBaseImageBytes(MakeStandInImage(kBaseImageResource, kBaseAreaEnd - 1), f.base); },
            FlashOutcome::BadImage, u"T162", false},
        FailureCase{"appPacketRefused", RefuseWritesAt(kAppAddress + 0x1000, 4), FlashOutcome::AppWriteFailed, u"T301",
                    true},
        FailureCase{"appTailRefused", RefuseWritesAt(kAppAddress + 793 * 128, 4), FlashOutcome::AppTailWriteFailed,
                    u"T302", true},
        FailureCase{"vanishedMidWrite", When(kAppAddress + 0x8000, true, [](FlashTarget& t) { t.VanishAfterSets(1); }),
                    FlashOutcome::AppWriteFailed, u"T301", true},
        FailureCase{"badChecksum", [](FlashFixture& f) { f.target.CorruptWritesAt(kAppAddress + 5000); },
                    FlashOutcome::ChecksumWrong, u"T307", true},
        FailureCase{"readBackUnanswered", When(kAppAddress + 0x4000, false, [](FlashTarget& t) { t.FailNextGets(1); }),
                    FlashOutcome::ChecksumWrong, u"T307", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlashSequenceTest, RefusedPacketIsSentUpToFourTimes)
{
    RefuseWritesAt(kAppAddress + 0x1000, 3)(*this);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    EXPECT_TRUE(std::ranges::equal(Area(kAppAddress, kNewAppSize), appBytes));
}

TEST_F(FlashSequenceTest, BaseAreaStaysLockedWithTheWrongUnlockValue)
{
    target.Install(MakeStandInImage(kBaseImageResource, kBaseAreaEnd, 9), MakeStandInImage(kAppImageResource, 512));
    settings.unlockValue = {1, 2, 3, 4};
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::BaseWriteFailed);
    EXPECT_EQ(host.statuses.back(), u"T296");
    EXPECT_EQ(target.BaseChanges(), 0);
    EXPECT_EQ(Writes(kAppAddress, 0x07C000), 0);
}

TEST_F(FlashSequenceTest, MouseThatDoesNotComeBackIsNotReportedCurrent)
{
    target.SetRestartAbsence(-1);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::NotCurrent);
    EXPECT_EQ(host.statuses.back(), u"T308");
    EXPECT_EQ(host.deviceCs.back(), u"");
    EXPECT_TRUE(g_FirmwareUpdating);
}

TEST_F(FlashSequenceTest, MouseThatComesBackLateIsReadAtItsNewHandle)
{
    // Back after 20 s of the 26 s countdown, at a new node.
    target.SetRestartAbsence(20000);
    HidHandle* before = target.Handle();
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    EXPECT_NE(target.Handle(), before);
}

TEST_F(FlashSequenceTest, UnreadParameterBlockIsNotWrittenBack)
{
    target.Memory()[0x07E001] = 0x05;
    When(0x07E000, false, [](FlashTarget& t) { t.FailNextGets(1); })(*this);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    EXPECT_EQ(target.Memory()[0x07E001], 0x05);
    EXPECT_EQ(target.CountSets(FLASHCMD_WRITE_BYTES), 1); // only the 36 bytes of 0xFF
}

TEST_F(FlashSequenceTest, TinyApplicationShowsAtMostAHundredPercent)
{
    appBytes = MakeStandInImage(kAppImageResource, 100, 5);
    ASSERT_EQ(LoadAppImageBytes(appBytes, app), ImageStatus::Ok);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.Maximum(), 0u);
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::Current);
    EXPECT_EQ(host.percents.back(), u"100.0%");
    EXPECT_TRUE(std::ranges::equal(Area(kAppAddress, 100), appBytes));
}

TEST_F(FlashSequenceTest, WithoutAnApplicationImageNothingIsSent)
{
    LoadAppImageBytes({}, app);
    FlashSequence sequence = Sequence();
    EXPECT_EQ(sequence.CheckAndUpdate(true), FlashOutcome::NoImage);
    EXPECT_TRUE(target.Sets().empty());
}
