// Opening a save file of 10 MB: blank lines, and key lines. The memory the
// open file holds, per byte of the file, and the time it takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "runtime/ini.hpp"

namespace {

class OneFile final : public rt::Storage {
public:
    explicit OneFile(std::string text) : text_(std::move(text)) {}
    Read read(std::string_view, std::string& out) override {
        out = text_;
        return Read::Ok;
    }
    bool write(std::string_view, std::string_view) override { return true; }

private:
    std::string text_;
};

std::size_t heap() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

void open_file(benchmark::State& state, const std::string& text) {
    OneFile storage(text);
    for (auto _ : state) {
        const std::size_t before = heap();
        rt::IniFile ini(storage, "savedata.ini");
        const std::size_t held = heap() - before;
        benchmark::DoNotOptimize(ini.read("fakemoney", "credit", 0));
        state.counters["bytes_held_per_file_byte"] = static_cast<double>(held) / static_cast<double>(text.size());
    }
}

void BM_OpenTenMegabytesOfBlankLines(benchmark::State& state) { open_file(state, std::string(10 << 20, '\n')); }
BENCHMARK(BM_OpenTenMegabytesOfBlankLines)->Unit(benchmark::kMillisecond);

void BM_OpenTenMegabytesOfKeys(benchmark::State& state) {
    std::string text = "[fakemoney]\n";
    while (text.size() < (10u << 20)) text += "k=1\n";
    open_file(state, text);
}
BENCHMARK(BM_OpenTenMegabytesOfKeys)->Unit(benchmark::kMillisecond);

}  // namespace
