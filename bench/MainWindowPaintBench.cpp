// One full paint of the main window at scale 2.0 into its memory image, with the real skins and
// the default panels open: the background, frames and number pictures come from caches, so a
// paint is the layout pass plus drawing.

#include "app/QuellixDlg.h"
#include "platform/Wnd.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/ProfileRecord.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_MainWindowPaint(benchmark::State& state)
{
    QTemporaryDir data;
    g_DpiScale = float(state.range(0)) / 10.0f;
    g_ExeFolder = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String();
    g_DataFolder = (data.path() + QLatin1Char('/')).toStdU16String();
    g_SensorId = 0x3395;
    BuildDpiTables(g_SensorId);
    g_ConfigTable.InitConfigDefaults(g_DataFolder);
    for (int p = 0; p < 5; ++p) {
        InitProfileDefaults(g_Profiles[size_t(p)], p);
    }
    CQuellixDlg dlg;
    dlg.Create(CQuellixDlg::kTemplateId);
    dlg.LoadProfileToControls();
    dlg.SetHoverButton(IDC_KEY_COMBO_FIRST + 3); // the overlay too
    dlg.RenderFrame();                           // the first paint fills the caches
    if (state.range(1) == 0) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(dlg.RenderFrame().constBits());
        }
    } else {
        // The window's own drawing alone, into one memory image kept between paints.
        CRect client;
        dlg.GetClientRect(&client);
        CMemDC memDC(client.Width(), client.Height());
        for (auto _ : state) {
            dlg.DrawFrame(&memDC, client);
            benchmark::DoNotOptimize(memDC.Image().constBits());
        }
    }
    dlg.DestroyWindow();
}
// Args: scale times 10; 0 the whole paint (memory image, drawing, copy to the window), 1 the
// drawing alone.
BENCHMARK(BM_MainWindowPaint)->Args({20, 0})->Args({20, 1})->Args({10, 0})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PreparePlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
