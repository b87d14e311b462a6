// What the device link puts on the wire, in virtual time: reports and mandated pauses for a full
// write of the default profile, and for an apply that changes one value (one command).

#include "device/DeviceLink.h"
#include "device/hid/SimulatedBackend.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/ProfileRecord.h"

#include <benchmark/benchmark.h>

namespace {

struct Rig
{
    Rig()
    {
        g_SensorId = 0x3395;
        BuildDpiTables(g_SensorId);
        g_CurrentProfile = 0;
        InitProfileDefaults(g_Profiles[0], 0);
        firmware->Plug(ConnectionKind::Wired);
        link.ScanDevices();
        firmware->ClearRecord();
        clock.ClearSleeps();
    }

    void WriteGroups()
    {
        link.WriteKeyMap();
        link.WritePerformance();
        link.WritePowerSaving();
        link.WriteSensorOptions();
    }

    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};
    DeviceLinkHost host;
    QueuedDispatcher dispatcher;
    DeviceLink link{backend, clock, host, dispatcher};
};

void Report(benchmark::State& state, const Rig& rig)
{
    const double commands = static_cast<double>(rig.firmware->Commands().size());
    state.counters["commands"] = commands;
    state.counters["hid_calls"] = 2 * commands; // each command is one set and one acknowledge read
    state.counters["virtual_ms"] = static_cast<double>(rig.clock.TotalSleptMs());
}

void BM_FullWriteOfDefaultProfile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig; // a fresh image: every part differs from it
        state.ResumeTiming();
        rig.WriteGroups();
        state.PauseTiming();
        Report(state, rig);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullWriteOfDefaultProfile);

void BM_ApplyOneChangedValue(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig;
        rig.link.SyncDeviceImage();
        g_Profiles[0].PollingRateValue[0] = 5;
        state.ResumeTiming();
        rig.WriteGroups();
        state.PauseTiming();
        Report(state, rig);
        if (rig.firmware->Commands().size() != 1) {
            state.SkipWithError("one changed value must cost one command");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyOneChangedValue);

} // namespace
