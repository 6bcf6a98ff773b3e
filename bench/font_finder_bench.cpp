// What finding the fonts of a file costs: a 64 KB memory dump, a 1 MB file and the largest file
// searched (16 MB), every 1024-byte window scored.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "formats/font_finder.h"

namespace gw {
namespace {

void BM_FindFonts(benchmark::State& state) {
  std::mt19937 random(1);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)));
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random() & random());  // sparse bits
  const FontSource source = FontSourceOf(bytes);
  for (auto _ : state) benchmark::DoNotOptimize(FindFonts(source, 6));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FindFonts)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw
