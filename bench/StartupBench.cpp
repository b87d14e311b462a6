// How fast the program comes up and how little it does while idle:
// - BM_StartToFirstPaint: the main window's whole start-up (settings, controls, device scan on the
//   simulated mouse, tray, timers) and its first paint, in this process.
// - BM_ProcessStartToFirstPaint: the real executable, from its start until it has painted its main
//   window (it marks that in the file named by QUELLIX_FIRST_PAINT_MARK).
// - BM_IdleCpu: the running program's CPU time over 10 s (QUELLIX_BENCH_IDLE_SECONDS) with its
//   timers running, as a share of one core ("cpu_percent"; the aim is below 0.5).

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

#include <csignal>
#include <cstdlib>
#include <memory>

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

/// The program running in its own folders against the simulated mouse, offscreen.
class Program
{
public:
    Program()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUELLIX_DEVICE", "simulated");
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.insert("QUELLIX_FIRST_PAINT_MARK", FirstPaintMark());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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

    /// Starts it and waits until its window is painted; false when it was not in 10 s.
    bool Start()
    {
        m_process.start(QStringLiteral(QUELLIX_EXECUTABLE), {});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(FirstPaintMark())) {
            if (waited.elapsed() > 10000 || m_process.state() == QProcess::NotRunning) {
                return false;
            }
            QThread::usleep(200);
        }
        return true;
    }

    /// User plus system CPU time of the process so far, in clock ticks.
    long long CpuTicks() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QByteArray line = stat.readAll();
        // Fields after the command name (which may hold spaces): state is field 3, utime 14, stime 15.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

void BM_ProcessStartToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto program = std::make_unique<Program>();
        if (!program->Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.PauseTiming();
        program.reset(); // it ends, and is waited for, outside the timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleCpu(benchmark::State& state)
{
    const char* seconds = std::getenv("QUELLIX_BENCH_IDLE_SECONDS");
    const int idleSeconds = seconds != nullptr ? std::atoi(seconds) : 10;
    for (auto _ : state) {
        Program program;
        if (!program.Start()) {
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
