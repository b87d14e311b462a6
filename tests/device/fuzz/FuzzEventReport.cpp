// libFuzzer entry for the mouse's event reports: the first byte picks the connection kind, the
// rest is the report. Every report is handled as the UI thread handles it, against a profile
// that must stay within its ranges (no index past a table, no crash).

#include "device/ApplyStep.h"
#include "device/DeviceEvents.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/ProgramLauncher.h"
#include "device/hid/SimulatedBackend.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/ProfileRecord.h"
#include "settings/TextParse.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace {

class NoLauncher : public ProgramLauncher
{
public:
    bool Launch(const std::u16string&) override { return false; }
};

struct Rig
{
    Rig()
    {
        // A sensor change writes the configuration and the profiles: into a folder of our own.
        std::string folder = (std::filesystem::temp_directory_path() / "quellix-fuzz-XXXXXX").string();
        if (mkdtemp(folder.data())) {
            m_folder = folder;
            std::filesystem::create_directories(m_folder / "config");
            g_DataFolder = FromUtf8(folder + "/");
        }
        g_ConfigTable.InitConfigDefaults(g_DataFolder);
        for (int i = 0; i < 5; ++i) {
            InitProfileDefaults(g_Profiles[i], i);
        }
    }

    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    std::filesystem::path m_folder;
    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};
    DeviceLinkHost linkHost;
    QueuedDispatcher dispatcher;
    DeviceLink link{backend, clock, linkHost, dispatcher};
    ApplyStepHost applyHost;
    ApplyStep apply{link, clock, applyHost};
    DeviceEventsHost eventsHost;
    NoLauncher launcher;
    DeviceEvents events{link, apply, eventsHost, launcher};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Rig rig;
    if (size == 0) {
        return 0;
    }
    const ConnectionKind kind = kAllConnectionKinds[data[0] % 3];
    rig.events.OnEventReport(kind, std::span(data + 1, size - 1));
    const ProfileRecord& profile = CurrentDeviceProfile();
    if (profile.CurrentDPILevelValue > 7 || profile.lighting.Lighting1ModeValue[0] >= 10 ||
        profile.PollingRateValue[0] > 6) {
        std::abort(); // a reported value out of range was stored
    }
    return 0;
}
