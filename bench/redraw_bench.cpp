// How much the main window's full repaint costs next to plain fills of the same pixels, and
// what one painting mouse event costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/program.h"
#include "context/main_window.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

struct Bench {
  ui::FakeGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  Bench(DisplayMode mode, DrawMode draw) {
    Startup(app);
    app.st.displayMode = mode;
    app.st.drawMode = draw;
    RawFont font{};
    LoadDefaultFont(font);
    UnpackFont(app.st.fonts, 2, font);  // something under the mask
    for (int cell = 0; cell < kSetCells; ++cell) app.st.sets.Set(1)[cell] = 33 + cell;
  }
  // Every pixel RedrawAll paints, as one number.
  long PixelsOfRedraw() {
    long n = 0;
    for (auto& [id, w] : gui.Win(app.st.mainWindow).widgets)
      if (w.desc.kind == ui::WidgetKind::Canvas && id != mw::kAnimPreview)
        n += long(w.canvas.Width()) * w.canvas.Height();
    return n;
  }
};

void RedrawAgainstFill(benchmark::State& state, DisplayMode mode, DrawMode draw) {
  Bench b(mode, draw);
  ui::PixelCanvas plain(1000, int(b.PixelsOfRedraw() / 1000));
  using Clock = std::chrono::steady_clock;
  Clock::duration redraw{}, fill{};
  Colour c = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    RedrawAll(b.app);
    const auto t1 = Clock::now();
    plain.FillBox(0, 0, plain.Width(), plain.Height(), ++c);
    benchmark::DoNotOptimize(plain.Data());
    const auto t2 = Clock::now();
    redraw += t1 - t0;
    fill += t2 - t1;
  }
  state.counters["pixels"] = double(b.PixelsOfRedraw());
  state.counters["redraw_us"] =
      std::chrono::duration<double, std::micro>(redraw).count() / double(state.iterations());
  state.counters["fill_us"] =
      std::chrono::duration<double, std::micro>(fill).count() / double(state.iterations());
  state.counters["ratio"] = double(redraw.count()) / double(fill.count() ? fill.count() : 1);
}

void BM_RedrawAllFont(benchmark::State& s) {
  RedrawAgainstFill(s, DisplayMode::Font, DrawMode::Normal);
}
void BM_RedrawAllGfx(benchmark::State& s) {
  RedrawAgainstFill(s, DisplayMode::Gfx, DrawMode::Normal);
}
void BM_RedrawAllGfxMask(benchmark::State& s) {
  RedrawAgainstFill(s, DisplayMode::Gfx, DrawMode::Mask);
}
BENCHMARK(BM_RedrawAllFont);
BENCHMARK(BM_RedrawAllGfx);
BENCHMARK(BM_RedrawAllGfxMask);

// One mouse move with the left button held over the glyph editor: undo push, paint, RedrawAll.
void BM_PaintingEvent(benchmark::State& state) {
  Bench b(DisplayMode::Font, DrawMode::Normal);
  int x = 0;
  for (auto _ : state) {
    x = (x + 30) % 240;
    MainDispatch(b.app, ui::Event{b.app.st.mainWindow, ui::EventKind::MouseMove, mw::kGlyphEditor,
                                  x + 5, 95, ui::kLeftButton});
  }
}
BENCHMARK(BM_PaintingEvent);

}  // namespace
}  // namespace gw
