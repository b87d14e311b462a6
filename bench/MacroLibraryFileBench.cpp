// Google Benchmark: writing and reading a library file of 1,000 and 10,000 macros. The cost per
// macro must stay flat (the complexity fit should report O(N)).

#include "settings/MacroLibraryFile.h"

#include "settings/TextParse.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// `count` macros of 100 steps each, 60 to a sub-folder, sub-folders 60 to a top-level folder.
std::unique_ptr<MacroLibrary> MakeLibrary(int count)
{
    auto lib = std::make_unique<MacroLibrary>();
    constexpr int n = MacroLibrary::kSlots;
    for (int m = 0; m < count; ++m) {
        // Splits the running number into three slot indexes. With 60 slots, macro 3725 goes to
        // folder 1, sub-folder 2, slot 5. The count must stay within n * n * n, or i would pass
        // the last slot.
        const int i = m / (n * n);
        const int j = (m / n) % n;
        const int k = m % n;
        // A folder is made when its first macro comes up, and before that macro is placed, so a
        // partly filled library holds no empty folders.
        if (j == 0 && k == 0) {
            lib->SetFolderItem(MacroItemLocation::AtStage0(i), u"folder " + ToDecimal(i), 1);
        }
        if (k == 0) {
            lib->SetFolderItem(MacroItemLocation::AtStage1(i, j), u"sub " + ToDecimal(j), 0);
        }
        auto macro = std::make_unique<MacroKey>(u"macro " + ToDecimal(m));
        macro->keyIndex = m + 1;
        for (uint32_t s = 0; s < 100; ++s) {
            // Even steps are key 0x41 and odd steps are delays, 50 of each in a macro.
            macro->InsertAction(s, MacroAction::FromBytes(s % 2 ? MacroAction::kDelay : 0x41, 0, 0, 20));
        }
        // Counted after the loop because the result depends on the steps inserted, and before the
        // macro is moved into the library.
        macro->commandActionNum = static_cast<uint8_t>(macro->CountCommandActions());
        lib->SetMacroItem(MacroItemLocation::AtStage2(i, j, k), u"macro " + ToDecimal(m), std::move(macro));
    }
    // Keys 1 to count are taken, so the next free one is count + 1.
    lib->nextMacroKeyIndex = count + 1;
    return lib;
}

std::u16string BenchPath()
{
    // The process id in the name keeps two benchmark runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("quellix-bench-" + std::to_string(::getpid()) + ".mlf");
    return FromUtf8(path.string());
}

void WriteLibrary(benchmark::State& state)
{
    const auto lib = MakeLibrary(static_cast<int>(state.range(0)));
    const std::u16string path = BenchPath();
    for (auto _ : state) {
        // From the second round on, the path already holds the file of the round before.
        benchmark::DoNotOptimize(WriteMacroLibraryFile(path, *lib, MacroItemLocation::None()));
    }
    std::filesystem::remove(ToUtf8(path));
    state.SetComplexityN(state.range(0));
}

void ReadLibrary(benchmark::State& state)
{
    const auto lib = MakeLibrary(static_cast<int>(state.range(0)));
    const std::u16string path = BenchPath();
    // The file to read is written once, outside the timed loop.
    WriteMacroLibraryFile(path, *lib, MacroItemLocation::None());
    // One target serves every round, so its allocation is not timed, but later reads meet whatever
    // the previous one left in it.
    auto into = std::make_unique<MacroLibrary>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadMacroLibraryFile(path, *into));
    }
    std::filesystem::remove(ToUtf8(path));
    // The complexity fit needs N for each size, here the number of macros.
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(WriteLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ReadLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
