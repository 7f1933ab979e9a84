// Loading and saving the settings record from a settings file that holds many sections of
// someone else's besides the program's own.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/option_class.h"
#include "settings/settings_file.h"

namespace quelt::bench {
namespace {

// A settings file of `sections` foreign sections of two keys each, the program's own sections
// in the middle of them.
class SettingsBenchFile {
public:
    explicit SettingsBenchFile(int sections) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("quelt-bench-" + std::to_string(::getpid()) + "-settings.ini"))
                    .string();
        std::string text;
        for (int i = 0; i < sections; ++i) {
            text += "[Foreign" + std::to_string(i) + "]\nkey=value " + std::to_string(i) +
                    "\nother=1\n\n";
            if (i == sections / 2) {
                text += "[General]\nLookAhead=40\nTabSize=4\n\n[Editor]\nName=vim\n\n";
            }
        }
        Restore(text);
        text_ = std::move(text);
    }
    ~SettingsBenchFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    void Restore(const std::string& text) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << text;
    }
    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }

private:
    std::string path_;
    std::string text_;
};

void BM_LoadSettings(benchmark::State& state) {
    SettingsBenchFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OptionClass options;
        options.IniFileName = file.path();
        LoadSettings(options);
        benchmark::DoNotOptimize(options.LookAhead);
    }
}
BENCHMARK(BM_LoadSettings)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveSettings(benchmark::State& state) {
    SettingsBenchFile file(static_cast<int>(state.range(0)));
    OptionClass options;
    options.IniFileName = file.path();
    LoadSettings(options);
    for (auto _ : state) {
        SaveSettings(options, "10 20 640 480");
    }
}
BENCHMARK(BM_SaveSettings)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelt::bench

BENCHMARK_MAIN();
