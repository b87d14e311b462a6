// The kill-and-signal loop: the program (the test probe, which runs it as main() does) is started
// over the files of the run before, a polling rate is changed, and SIGTERM, SIGINT or SIGHUP comes
// at a random moment 0 to 1000 ms later. Each run must end the program normally with the change in
// its file and every file whole. QUELLIX_KILL_RUNS sets the number of runs (default 200).
//   runs       runs made
//   lost       changes not in their file
//   torn       runs after which a settings file did not read whole
//   leftovers  temporary files left by saves
//   bad_exits  runs that did not end with status 0 (hung, crashed, killed)

#include "ProbeProcess.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <stdlib.h>

namespace {

int Runs()
{
    const char* text = std::getenv("QUELLIX_KILL_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : 200;
    return runs > 0 ? runs : 200;
}

void BM_KillLoop(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quellix-kill-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path home = pattern;
    const unsigned seed = std::random_device{}();
    std::fprintf(stderr, "kill loop: seed %u, folder %s\n", seed, home.c_str());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 1000);
    const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
    int lost = 0;
    int torn = 0;
    int leftovers = 0;
    int badExits = 0;
    int button = 3;
    int runs = 0;
    for (auto _ : state) {
        button = (button + 1 + int(random() % 2)) % 3; // always another rate than the run before
        const int delayMs = delay(random);
        const KillRun run = ChangeThenSignal(QUELLIX_PROBE, home, button, delayMs, kinds[random() % 3]);
        ++runs;
        lost += run.changeSaved ? 0 : 1;
        torn += run.saved.whole ? 0 : 1;
        leftovers += run.saved.leftovers;
        badExits += run.exitStatus == 0 ? 0 : 1;
        if (!run.changeSaved || !run.saved.whole || run.exitStatus != 0) {
            std::fprintf(stderr, "run %d: %d ms, exit %d, rate %d of %d, %s\n%s", runs, delayMs, run.exitStatus,
                         run.saved.pollingRate, button, run.saved.fault.c_str(), run.stderrText.c_str());
        }
    }
    state.counters["runs"] = runs;
    state.counters["lost"] = lost;
    state.counters["torn"] = torn;
    state.counters["leftovers"] = leftovers;
    state.counters["bad_exits"] = badExits;
    if (lost + torn + leftovers + badExits > 0) {
        state.SkipWithError("a change was lost, a file torn or the program did not end well");
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_KillLoop)->Iterations(Runs())->Unit(benchmark::kSecond);

} // namespace
