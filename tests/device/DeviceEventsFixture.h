#pragma once

#include "DeviceLinkFixture.h"
#include "device/ApplyStep.h"
#include "device/DeviceEvents.h"
#include "device/ProgramLauncher.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

/// Records the programs it is asked to start; starts none.
class RecordingLauncher : public ProgramLauncher
{
public:
    bool Launch(const std::u16string& path) override
    {
        launched.push_back(path);
        return true;
    }
    std::vector<std::u16string> launched;
};

/// The main window's side of the apply step and the device events, with one-shot timers in
/// virtual time.
class RecordingWindow : public ApplyStepHost, public DeviceEventsHost
{
public:
    explicit RecordingWindow(VirtualClock& clock) : m_clock(clock) {}

    void StartTimer(int id, int milliseconds) override
    {
        deadlines[id] = m_clock.NowMs() + static_cast<uint64_t>(milliseconds);
        started.emplace_back(id, milliseconds);
    }
    void KillTimer(int id) override { deadlines.erase(id); }
    /// Fires (and forgets) timer `id` when it is due now.
    bool TakeDueTimer(int id)
    {
        auto it = deadlines.find(id);
        if (it == deadlines.end() || it->second > m_clock.NowMs()) {
            return false;
        }
        deadlines.erase(it);
        return true;
    }
    void ShowNoLinkMessage() override { ++noLinkMessages; }
    void ShowNotTakenMessage() override { ++notTakenMessages; }
    void ShowApplyProgress() override { ++progressDialogs; }
    void RefreshPanels() override { ++refreshes; }
    void HideMainWindow() override { ++hides; }
    int ConnectionState() override { return connectionState; }
    void PostShowDpiOsd() override { ++osds; }
    void SensorChanged(uint16_t sensorId) override { sensors.push_back(sensorId); }

    std::map<int, uint64_t> deadlines;
    std::vector<std::pair<int, int>> started;
    int noLinkMessages = 0;
    int notTakenMessages = 0;
    int progressDialogs = 0;
    int refreshes = 0;
    int hides = 0;
    int connectionState = 1;
    int osds = 0;
    std::vector<uint16_t> sensors;

private:
    VirtualClock& m_clock;
};

/// The link of DeviceLinkTest with the apply step and the device events wired as the main
/// window wires them.
class DeviceEventsTest : public DeviceLinkTest
{
protected:
    DeviceEventsTest()
    {
        g_MacroLibrary.DeleteAll();
        for (int mode = 1; mode <= 7; ++mode) {
            g_LanguageText[99 + mode] = u"mode " + FromAscii(std::to_string(mode));
        }
        g_LanguageText[109] = u"other mode";
        link.SetEventReportHandler([this](ConnectionKind kind, const EventReader::Report& report) {
            ++reportsHandled;
            events.OnEventReport(kind, report);
        });
    }
    ~DeviceEventsTest() override { g_MacroLibrary.DeleteAll(); }

    /// A report that says what the profile and the window hold now: it changes nothing.
    EventReportFields Matching()
    {
        const ProfileRecord& p = Profile();
        EventReportFields f;
        f.link = 1;
        f.dpiLevel = p.CurrentDPILevelValue;
        f.pollingCode = PollingRateCode(p.PollingRateValue[0]);
        f.battery = 80;
        f.charge = 0;
        f.lightingMode = p.lighting.Lighting1ModeValue[0];
        f.launch = 0;
        f.sensorCode = 0; // unknown: ignored
        f.movingLight = static_cast<uint8_t>(p.GetMoveLightingOnOffMode());
        f.powerDownTime = static_cast<uint8_t>(p.GetPowerDownTime());
        f.rgbOffTime = static_cast<uint8_t>(p.GetRgbOffTime());
        const uint32_t color = p.lighting.Lighting1FixedColor[6][0];
        f.red = static_cast<uint8_t>(color);
        f.green = static_cast<uint8_t>(color >> 8);
        f.blue = static_cast<uint8_t>(color >> 16);
        f.speed = static_cast<uint8_t>(p.lighting.Lighting1Speed[3] + 1);
        return f;
    }

    void Handle(ConnectionKind kind, const EventReportFields& fields) { events.OnEventReport(kind, fields.Bytes()); }

    int reportsHandled = 0; // read by the reader threads, handled on this thread
    RecordingWindow window{clock};
    RecordingLauncher launcher;
    ApplyStep apply{link, clock, window};
    DeviceEvents events{link, apply, window, launcher};
};
