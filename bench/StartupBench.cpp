// How fast the program comes up, how much memory it holds and how often it wakes while idle:
// - BM_StartToFirstPaint: the main window's whole start-up (settings, controls, device scan on the
//   simulated mouse, tray, timers) and its first paint, in this process.
// - FirstPaintRatio/<offscreen|x>_<cold|warm>: the real executable and a bare Qt window of the same
//   size (quellix_bare_window), started in turn, each timed from its start until it has painted its
//   window (both mark that in the file named by QUELLIX_FIRST_PAINT_MARK). Counters: the medians
//   of both times and of the ratio of each pair. Cold: a fresh data folder each start; warm: the
//   folder of an earlier start. The "x" rows need a display (DISPLAY), "offscreen" runs anywhere.
//   QUELLIX_BENCH_PAIRS pairs (default 20).
// - BM_Memory/<scale>: resident memory of the program with its main window shown, offscreen on a
//   screen that gives the scale 1.0 or 2.0: peak (VmHWM) and steady (VmRSS, 3 s after the first
//   paint), in MB.
// - WakeUps/<shown|hidden>_<links>: how often the program's threads wake while idle: the
//   voluntary context switches of all its threads (each one a sleep that ended), per second, over
//   QUELLIX_BENCH_WAKE_SECONDS (default 60) against the simulated mouse with one link (wired) or
//   three (wired, receiver, Bluetooth LE). Hidden: the hide button clicked (xdotool), so the window
//   goes to the notification area; needs a display with a tray.
// - BM_IdleCpu: the running program's CPU time over 10 s (QUELLIX_BENCH_IDLE_SECONDS) with its
//   timers running, as a share of one core ("cpu_percent"; the aim is below 0.5).
// bench/run-startup.sh runs them all on Xvfb with a window manager and a tray.

#include "app/AppServices.h"
#include "app/QuellixDlg.h"
#include "device/hid/Clock.h"
#include "device/hid/SimulatedBackend.h"
#include "platform/Wnd.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

/// A tray that is not there: the offscreen platform has none.
class NoTray : public TrayHost
{
public:
    bool IsAvailable() const override { return false; }
    void Add(void*, const QIcon&, const QString&, const QString&, const QString&) override {}
    void PopupMenu(const QPoint&) override {}
    void Remove() override {}
};

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir data;
    for (auto _ : state) {
        auto clock = std::make_shared<VirtualClock>();
        auto firmware = std::make_shared<MouseFirmware>(*clock);
        firmware->Plug(ConnectionKind::Wired);
        AppServices services;
        services.clock = clock;
        services.backend = std::make_shared<SimulatedBackend>(firmware);
        services.tray = std::make_shared<NoTray>();
        services.dataFolder = data.path();
        services.screenSize = {1920, 1050};
        services.quit = [] {};
        auto dlg = std::make_unique<CQuellixDlg>();
        dlg->SetServices(services);
        dlg->Create(CQuellixDlg::kTemplateId);
        benchmark::DoNotOptimize(dlg->RenderFrame().constBits());
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

/// How a started program runs.
struct Launch
{
    QString executable = QStringLiteral(QUELLIX_EXECUTABLE);
    QString platform = QStringLiteral("offscreen"); // or "xcb" (then DISPLAY is used)
    QString dataFolder;                             // empty: a fresh one
    QString simulatedKinds = QStringLiteral("wired");
    QString screenConfig; // the offscreen platform's screens, a JSON file
};

/// A program running in its own folders against the simulated mouse.
class Program
{
public:
    explicit Program(const Launch& launch) : m_launch(launch)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString platform = launch.platform;
        if (!launch.screenConfig.isEmpty()) {
            platform += QStringLiteral(":configfile=") + launch.screenConfig;
        }
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("QUELLIX_DEVICE", "simulated");
        env.insert("QUELLIX_SIMULATED_KINDS", launch.simulatedKinds);
        env.insert("XDG_CONFIG_HOME", launch.dataFolder.isEmpty() ? m_config.path() : launch.dataFolder);
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.insert("QUELLIX_FIRST_PAINT_MARK", FirstPaintMark());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_process.setStandardErrorFile(QProcess::nullDevice());
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGTERM);
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }

    /// The file the program makes once it has painted its window.
    QString FirstPaintMark() const { return QDir(m_runtime.path()).filePath("first-paint"); }
    qint64 Pid() const { return m_process.processId(); }

    /// Starts it and waits until its window is painted: the milliseconds that took, or a negative
    /// number when it was not painted within 10 s.
    double Start()
    {
        QElapsedTimer waited;
        waited.start();
        m_process.start(m_launch.executable, {});
        while (!QFile::exists(FirstPaintMark())) {
            if (waited.elapsed() > 10000 || m_process.state() == QProcess::NotRunning) {
                return -1;
            }
            QThread::usleep(100);
        }
        return double(waited.nsecsElapsed()) / 1e6;
    }

    /// User plus system CPU time of the process so far, in clock ticks.
    long long CpuTicks() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid()));
        if (!stat.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QByteArray line = stat.readAll();
        // Fields after the command name (which may hold spaces): state is field 3, utime 14, stime 15.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
    }

    /// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when there is none.
    long long StatusKb(const QByteArray& field) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(Pid()));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':')) {
                return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return -1;
    }

    /// Voluntary context switches of each of its threads now, by thread id.
    std::map<QString, long long> SleepsByThread() const
    {
        std::map<QString, long long> sleeps;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(Pid()));
        for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile status(tasks.filePath(tid + QStringLiteral("/status")));
            if (!status.open(QIODevice::ReadOnly)) {
                continue;
            }
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:")) {
                    sleeps[tid] = line.mid(24).trimmed().toLongLong();
                }
            }
        }
        return sleeps;
    }

private:
    Launch m_launch;
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

/// The program and the bare window, started in turn: medians of both first paints and of the
/// ratio of each pair.
void FirstPaintRatio(benchmark::State& state, const QString& platform, bool warm)
{
    if (platform == QLatin1String("xcb") && !HasDisplay()) {
        state.SkipWithError("no display (DISPLAY): run bench/run-startup.sh");
        return;
    }
    const int pairs = EnvInt("QUELLIX_BENCH_PAIRS", 20);
    QTemporaryDir warmFolder;
    Launch program;
    program.platform = platform;
    if (warm) {
        program.dataFolder = warmFolder.path();
        Program first(program); // makes the files a warm start reads
        if (first.Start() < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
    }
    Launch bare = program;
    bare.executable = QStringLiteral(QUELLIX_BARE_WINDOW);
    std::vector<double> programMs, bareMs, ratios;
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i) {
            const double a = Program(program).Start();
            const double b = Program(bare).Start();
            if (a < 0 || b < 0) {
                state.SkipWithError(a < 0 ? "the program did not paint" : "the bare window did not paint");
                return;
            }
            programMs.push_back(a);
            bareMs.push_back(b);
            ratios.push_back(a / b);
        }
    }
    state.counters["program_ms"] = Median(programMs);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["ratio"] = Median(ratios);
    state.counters["pairs"] = double(ratios.size());
}
BENCHMARK_CAPTURE(FirstPaintRatio, offscreen_cold, QStringLiteral("offscreen"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FirstPaintRatio, offscreen_warm, QStringLiteral("offscreen"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FirstPaintRatio, x_cold, QStringLiteral("xcb"), false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FirstPaintRatio, x_warm, QStringLiteral("xcb"), true)->Unit(benchmark::kMillisecond)->Iterations(1);

/// An offscreen screen of `width` x `height` pixels, as the platform's JSON configuration.
QString ScreenConfig(const QTemporaryDir& folder, int width, int height)
{
    const QString path = QDir(folder.path()).filePath("screen.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                           "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(width)
                .arg(height)
                .toUtf8());
    }
    return path;
}

void BM_Memory(benchmark::State& state)
{
    const bool two = state.range(0) == 20;
    QTemporaryDir folder;
    Launch launch;
    // Scale 2.0 above 2400 x 1600; 1.0 up to 1800 x 1200.
    launch.screenConfig = two ? ScreenConfig(folder, 2560, 1700) : ScreenConfig(folder, 1920, 1080);
    for (auto _ : state) {
        Program program(launch);
        if (program.Start() < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        QThread::sleep(3); // what start-up and the first scan took has settled
        state.counters["steady_rss_mb"] = double(program.StatusKb("VmRSS")) / 1024.0;
        state.counters["peak_rss_mb"] = double(program.StatusKb("VmHWM")) / 1024.0;
    }
    state.SetLabel(two ? "scale 2.0" : "scale 1.0");
}
BENCHMARK(BM_Memory)->Arg(10)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

/// The program's visible windows that are at least `minWidth` pixels wide (the main window; the
/// tray icon's is small).
QStringList VisibleWindows(qint64 pid, int minWidth)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(pid)});
    QStringList wide;
    if (!search.waitForFinished(5000)) {
        return wide;
    }
    for (const QString& window : QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        QProcess geometry;
        geometry.start(QStringLiteral("xdotool"),
                       {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window.trimmed()});
        geometry.waitForFinished(5000);
        for (const QString& line : QString::fromLatin1(geometry.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(QLatin1String("WIDTH=")) && line.mid(6).toInt() >= minWidth) {
                wide.push_back(window.trimmed());
            }
        }
    }
    return wide;
}

/// Clicks the main window's hide button; true once the main window is no longer visible.
bool HideIntoTray(qint64 pid)
{
    const QStringList windows = VisibleWindows(pid, 1127);
    if (windows.size() != 1) {
        return false;
    }
    // The hide button's centre: design (1079, 19), at scale 1.0 on the bench's screen.
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), windows[0], QStringLiteral("1079"),
                       QStringLiteral("19"), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("mousemove"),
                       QStringLiteral("0"), QStringLiteral("0")});
    QThread::msleep(500);
    return VisibleWindows(pid, 1127).isEmpty();
}

void WakeUps(benchmark::State& state, bool hidden, int links)
{
    if (hidden && !HasDisplay()) {
        state.SkipWithError("no display with a tray (DISPLAY): run bench/run-startup.sh");
        return;
    }
    const int seconds = EnvInt("QUELLIX_BENCH_WAKE_SECONDS", 60);
    Launch launch;
    launch.platform = HasDisplay() ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    launch.simulatedKinds = links == 3 ? QStringLiteral("wired,receiver,ble") : QStringLiteral("wired");
    for (auto _ : state) {
        Program program(launch);
        if (program.Start() < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        QThread::sleep(2); // the start-up's own work settles
        if (hidden && !HideIntoTray(program.Pid())) {
            state.SkipWithError("the window did not hide into the tray");
            return;
        }
        QThread::sleep(3); // what hiding set off (the window manager's, the tray's) has settled
        const std::map<QString, long long> before = program.SleepsByThread();
        QThread::sleep(unsigned(seconds));
        long long woken = 0;
        for (const auto& [tid, sleeps] : program.SleepsByThread()) {
            const auto earlier = before.find(tid);
            woken += sleeps - (earlier != before.end() ? earlier->second : 0); // a new thread: all of them
        }
        state.counters["wakeups_per_s"] = double(woken) / double(seconds);
        state.counters["threads"] = double(before.size());
    }
}
BENCHMARK_CAPTURE(WakeUps, shown_1_link, false, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WakeUps, shown_3_links, false, 3)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WakeUps, hidden_1_link, true, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WakeUps, hidden_3_links, true, 3)->Unit(benchmark::kSecond)->Iterations(1);

void BM_IdleCpu(benchmark::State& state)
{
    const int idleSeconds = EnvInt("QUELLIX_BENCH_IDLE_SECONDS", 10);
    for (auto _ : state) {
        Program program{Launch{}};
        if (program.Start() < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        QThread::sleep(1); // the start-up's own work settles
        const long long before = program.CpuTicks();
        QThread::sleep(unsigned(idleSeconds));
        const long long after = program.CpuTicks();
        const double used = double(after - before) / double(sysconf(_SC_CLK_TCK));
        state.counters["cpu_percent"] = 100.0 * used / double(idleSeconds);
    }
}
BENCHMARK(BM_IdleCpu)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PreparePlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
