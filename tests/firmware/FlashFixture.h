#pragma once

#include "FlashTarget.h"
#include "device/DeviceGlobals.h"
#include "firmware/FlashSequence.h"
#include "settings/Language.h"
#include "settings/TextParse.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>

/// Virtual time; with `pump` its waits also let the program's messages through, as the dialog's do.
/// With `reports`, each sleep is also kept with the number of reports sent before it.
class TestClock : public VirtualClock
{
public:
    bool pump = false;
    std::function<size_t()> reports;
    std::vector<std::pair<size_t, uint32_t>> sleepsAfter;
    void SleepMs(uint32_t milliseconds) override
    {
        VirtualClock::SleepMs(milliseconds);
        if (reports) {
            sleepsAfter.emplace_back(reports(), milliseconds);
        }
        if (pump) {
            QCoreApplication::processEvents();
        }
    }
};

/// Everything the sequence showed.
struct RecordingHost : FlashSequenceHost
{
    std::vector<std::u16string> deviceCs;
    std::vector<std::u16string> statuses;
    std::vector<std::u16string> percents;
    unsigned position = 0;
    unsigned maximum = 0;

    void ShowDeviceCs(const std::u16string& text) override { deviceCs.push_back(text); }
    void ShowStatus(const std::u16string& text) override { statuses.push_back(text); }
    void ShowPercent(const std::u16string& text) override { percents.push_back(text); }
    void ShowProgress(unsigned pos, unsigned max) override
    {
        position = pos;
        maximum = max;
    }
    bool Showed(const std::u16string& status) const
    {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }
};

/// Texts "T<n>" for the updater's language texts, restored afterwards.
struct UpdaterTexts
{
    std::map<int, std::u16string> saved;
    UpdaterTexts()
    {
        for (int n = 290; n <= 310; ++n) {
            Take(n);
        }
        Take(162);
        Take(163);
    }
    ~UpdaterTexts()
    {
        for (const auto& [n, text] : saved) {
            g_LanguageText[n] = text;
        }
    }
    void Take(int n)
    {
        saved[n] = g_LanguageText[n];
        g_LanguageText[n] = u"T" + ToDecimal(n);
    }
};

constexpr size_t kNewAppSize = 101568; // 793 packets and a 64-byte tail

/// One healthy wired mouse running an older application on the base the program carries.
class FlashFixture : public ::testing::Test
{
public:
    FlashFixture()
    {
        EXPECT_EQ(LoadAppImageBytes(appBytes, app), ImageStatus::Ok);
        EXPECT_EQ(LoadBaseImageBytes(baseBytes, base), ImageStatus::Ok);
        target.Install(baseBytes, MakeStandInImage(kAppImageResource, 90000, 2));
        g_FirmwareUpdating = false;
    }
    ~FlashFixture() override { g_FirmwareUpdating = false; }

    FlashSequence Sequence()
    {
        return FlashSequence([this] { return target.Handle(); }, clock, host, app, base, settings);
    }
    std::span<const uint8_t> Area(uint32_t address, size_t size) const
    {
        return target.Memory().subspan(address, size);
    }
    int Writes(uint32_t from, uint32_t to) const
    {
        int n = 0;
        for (const auto& r : target.Sets()) {
            const uint32_t address = uint32_t(r[5]) << 16 | uint32_t(r[6]) << 8 | r[7];
            n += r[3] == FLASHCMD_ACCESS && r[1] > 0 && address >= from && address < to;
        }
        return n;
    }

    UpdaterTexts texts;
    TestClock clock;
    FlashSettings settings;
    FlashTarget target{clock, settings.unlockValue};
    RecordingHost host;
    std::vector<uint8_t> appBytes = MakeStandInImage(kAppImageResource, kNewAppSize, 1);
    std::vector<uint8_t> baseBytes = MakeStandInImage(kBaseImageResource, kBaseAreaEnd + 0x2000);
    FirmwareImage app;
    FirmwareImage base;
};
