// The apply step in virtual time: reports and mandated pauses of a full apply whose buttons carry
// nine distinct macros of 125 steps each; and the CPU time of the macro numbering and encoding.

#include "device/ApplyStep.h"
#include "device/DeviceLink.h"
#include "device/MacroUpload.h"
#include "device/hid/SimulatedBackend.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kButtons = ProfileRecord::kKeyCount;

std::unique_ptr<MacroKey> FullMacro(int32_t keyIndex)
{
    auto macro = std::make_unique<MacroKey>(u"full");
    for (int i = 0; i < MacroKey::kMaxCommandActions; ++i) {
        macro->actions[2 * i] = MacroAction::FromBytes(static_cast<uint8_t>(0x41 + (i + keyIndex) % 26), 0, 0, 0);
        macro->actions[2 * i + 1] = MacroAction::FromBytes(MacroAction::kDelay, 0, 0, 25); // 25 ms
    }
    macro->actionCount = 2 * MacroKey::kMaxCommandActions;
    macro->commandActionNum = MacroKey::kMaxCommandActions;
    macro->keyIndex = keyIndex;
    return macro;
}

/// Binds button k to the library macro of key index 1000 + k.
void BindNineMacros(ProfileRecord& profile)
{
    for (int k = 0; k < kButtons; ++k) {
        profile.keys[k].KeyFunctionCode = {KEYFN_MACRO, 0, 0};
        profile.keys[k].MacroKeyIndex = 1000 + k;
    }
}

struct Rig
{
    Rig()
    {
        g_SensorId = 0x3395;
        BuildDpiTables(g_SensorId);
        g_CurrentProfile = 0;
        InitProfileDefaults(g_Profiles[0], 0);
        g_MacroLibrary.DeleteAll();
        for (int k = 0; k < kButtons; ++k) {
            g_MacroLibrary.SetMacroItem(MacroItemLocation::AtStage0(k), u"full", FullMacro(1000 + k));
        }
        BindNineMacros(g_Profiles[0]);
        firmware->Plug(ConnectionKind::Wired);
        link.ScanDevices();
    }
    ~Rig() { g_MacroLibrary.DeleteAll(); }

    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};
    DeviceLinkHost linkHost;
    QueuedDispatcher dispatcher;
    DeviceLink link{backend, clock, linkHost, dispatcher};
    ApplyStepHost applyHost;
    ApplyStep apply{link, clock, applyHost};
};

/// Everything differs from the image: every group and all nine macros go out.
void BM_FullApplyNineMacros(benchmark::State& state)
{
    Rig rig;
    double commands = 0;
    double virtualMs = 0;
    for (auto _ : state) {
        rig.link.Image() = DeviceImage{};
        rig.firmware->ClearRecord();
        rig.clock.ClearSleeps();
        rig.apply.m_bMacroLibraryEdited = true;
        rig.apply.MarkAllDirty();
        rig.apply.ApplyPendingChanges();
        commands = static_cast<double>(rig.firmware->Commands().size());
        virtualMs = static_cast<double>(rig.clock.TotalSleptMs());
    }
    // 10 setting commands, the macro begin and 9 x 15 data packets.
    state.counters["commands"] = commands;
    state.counters["hid_calls"] = 2 * commands;
    state.counters["virtual_ms"] = virtualMs;
}
BENCHMARK(BM_FullApplyNineMacros)->Unit(benchmark::kMillisecond);

/// A library with every one of its 219,660 slots used and the nine macros in the very last
/// third-level slots, so the look-up walks all of it. The other slots are named placeholders (a
/// macro in each would take 220 MB); the search passes them as it passes other macros.
void BM_PrepareMacroIdsFullLibrary(benchmark::State& state)
{
    g_MacroLibrary.DeleteAll();
    for (int i = 0; i < MacroLibrary::kSlots; ++i) {
        g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage0(i), u"folder", 0);
        for (int j = 0; j < MacroLibrary::kSlots; ++j) {
            g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage1(i, j), u"folder", 0);
            for (int k = 0; k < MacroLibrary::kSlots; ++k) {
                g_MacroLibrary.stage2[i][j][k].name = u"placeholder";
            }
        }
    }
    for (int k = 0; k < kButtons; ++k) {
        const int slot = MacroLibrary::kSlots - kButtons + k;
        g_MacroLibrary.SetMacroItem(MacroItemLocation::AtStage2(59, 59, slot), u"full", FullMacro(1000 + k));
    }
    ProfileRecord profile;
    InitProfileDefaults(profile, 0);
    for (auto _ : state) {
        BindNineMacros(profile);
        benchmark::DoNotOptimize(PrepareMacroIds(profile, g_MacroLibrary, false));
    }
    state.counters["found"] = profile.keys[kButtons - 1].KeyFunctionCode[0] == KEYFN_MACRO;
    g_MacroLibrary.DeleteAll();
}
BENCHMARK(BM_PrepareMacroIdsFullLibrary)->Unit(benchmark::kMicrosecond);

/// Encoding and packetising one 125-step macro.
void BM_EncodeFullMacro(benchmark::State& state)
{
    const std::unique_ptr<MacroKey> macro = FullMacro(1);
    for (auto _ : state) {
        const MacroImage image = BuildMacroImage(*macro, 1);
        benchmark::DoNotOptimize(BuildMacroDataPackets(image));
    }
}
BENCHMARK(BM_EncodeFullMacro);

} // namespace
