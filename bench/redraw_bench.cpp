// How much the main window's full repaint costs next to plain fills of the same pixels, what
// one painting mouse event costs, and what the recovery copy costs beside a repaint.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/program.h"
#include "app/recovery.h"
#include "context/main_window.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"
#include "view/atari_preview.h"
#include "view/view_editor.h"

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
    ForgetDrawnCanvases(b.app);  // the whole repaint, as at start-up or after a load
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
// RedrawAll after one painted pixel of the edited glyph, which the set shows in all its cells:
// what changed is drawn again (`changed_us`), beside the whole repaint (`whole_us`) in the
// same run.
void BM_RedrawAllAfterAChange(benchmark::State& state) {
  Bench b(DisplayMode::Font, DrawMode::Normal);
  for (int cell = 0; cell < kSetCells; ++cell) b.app.st.sets.Set(1)[cell] = b.app.st.editedGlyph;
  RedrawAll(b.app);
  using Clock = std::chrono::steady_clock;
  Clock::duration changed{}, whole{};
  int n = 0;
  for (auto _ : state) {
    AppState& st = b.app.st;
    st.fonts.SetPixel(st.currentSlot, st.editedGlyph, n % 8, 3, (n / 8) % 2);
    ++n;
    const auto t0 = Clock::now();
    RedrawAll(b.app);
    const auto t1 = Clock::now();
    ForgetDrawnCanvases(b.app);
    RedrawAll(b.app);
    const auto t2 = Clock::now();
    changed += t1 - t0;
    whole += t2 - t1;
  }
  using Micro = std::chrono::duration<double, std::micro>;
  state.counters["changed_us"] = Micro(changed).count() / double(state.iterations());
  state.counters["whole_us"] = Micro(whole).count() / double(state.iterations());
  state.counters["ratio"] = double(changed.count()) / double(whole.count() ? whole.count() : 1);
}
BENCHMARK(BM_RedrawAllAfterAChange);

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

// The recovery copy of a project with every store full, beside one RedrawAll in the same run:
// the look for a change that an idle moment makes at most every 250 ms (`look_us`), and a
// look that finds one and writes the copy, project bytes and side file, each atomically with
// its fsync (`copy_us`), into a folder of the temporary folder's file system.
void BM_RecoveryCopy(benchmark::State& state) {
  Bench b(DisplayMode::Gfx, DrawMode::Normal);
  AppState& st = b.app.st;
  for (int s = 1; s <= kSlots; ++s)
    for (int g = 0; g < kGlyphs; ++g)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) st.fonts.SetPixel(s, g, x, y, (s + g + x * y) % 2);
  for (int n = 1; n <= kSets; ++n)
    for (int cell = 0; cell < kSetCells; ++cell) st.sets.Set(n)[cell] = (n + cell) % 128;
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) st.view.At(x, y) = (x * y) % 255;
  for (int s = 1; s <= kSlots; ++s) {
    st.fontNames[s].shortName = std::string(200, char('a' + s)) + ".fnt";
    st.fontNames[s].path = "/home/someone/fonts/" + st.fontNames[s].shortName;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gw_bench_recovery_" + std::to_string(::getpid()));
  RecoveryKeeper keeper(folder.string());
  keeper.Settle(st);

  using Clock = std::chrono::steady_clock;
  Clock::duration redraw{}, look{}, copy{};
  std::int64_t now = 0;
  for (auto _ : state) {
    ForgetDrawnCanvases(b.app);
    const auto t0 = Clock::now();
    RedrawAll(b.app);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(keeper.Idle(st, now += 300));  // nothing changed
    const auto t2 = Clock::now();
    st.sets.Set(1)[0] = (st.sets.Set(1)[0] + 1) % 128;
    keeper.Idle(st, now += 300);  // the change is seen
    const auto t3 = Clock::now();
    keeper.Idle(st, now += 1000);  // and written
    const auto t4 = Clock::now();
    redraw += t1 - t0;
    look += t2 - t1;
    copy += t4 - t3;
  }
  const double n = double(state.iterations());
  using Micro = std::chrono::duration<double, std::micro>;
  state.counters["redraw_us"] = Micro(redraw).count() / n;
  state.counters["look_us"] = Micro(look).count() / n;
  state.counters["copy_us"] = Micro(copy).count() / n;
  state.counters["copy_ratio"] = double(copy.count()) / double(redraw.count() ? redraw.count() : 1);
  state.counters["writes"] = keeper.Writes();
  state.counters["failed"] = keeper.FailedWrites();
  keeper.Remove();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMicrosecond);

// The Atari preview beside the view editor in a screen mode, the region the mode's whole
// screen: one painting move over the view (which redraws the view and the preview,
// `paint_us`), the preview's redraw alone (`preview_us`), and one RedrawAll (`redraw_us`), in
// the same run.
void PreviewRedraw(benchmark::State& state, int antic) {
  Bench b(DisplayMode::Font, DrawMode::Normal);
  AppState& st = b.app.st;
  OpenViewEditor(b.app);
  st.screenMode = ScreenMode{antic};
  const AnticMode& mode = ShownMode(st);
  st.exportRegion = {0, 0, mode.columns, ScreenRows(mode)};
  for (int y = 0; y < kViewRows; ++y)
    for (int x = 0; x < kViewColumns; ++x) st.view.At(x, y) = (x * 7 + y * 13) % 255;
  OpenAtariPreview(b.app, {0, 0});
  using Clock = std::chrono::steady_clock;
  Clock::duration paint{}, preview{}, redraw{};
  int x = 0;
  for (auto _ : state) {
    x = (x + 1) % mode.columns;
    st.selectedGlyph = 33 + x;
    const auto t0 = Clock::now();
    ViewEditorEvent(b.app, ui::Event{st.viewEditor, ui::EventKind::MouseMove, ve::kCanvas,
                                     16 * x + 8, 8, ui::kLeftButton});
    const auto t1 = Clock::now();
    DrawAtariPreviewWindow(b.app);
    ForgetDrawnCanvases(b.app);  // so that the RedrawAll is a whole one
    const auto t2 = Clock::now();
    RedrawAll(b.app);
    const auto t3 = Clock::now();
    paint += t1 - t0;
    preview += t2 - t1;
    redraw += t3 - t2;
  }
  const double n = double(state.iterations());
  using Micro = std::chrono::duration<double, std::micro>;
  state.counters["paint_us"] = Micro(paint).count() / n;
  state.counters["preview_us"] = Micro(preview).count() / n;
  state.counters["redraw_us"] = Micro(redraw).count() / n;
}
void BM_PreviewRedrawAntic2(benchmark::State& s) {
  PreviewRedraw(s, 2);
}
void BM_PreviewRedrawAntic6(benchmark::State& s) {
  PreviewRedraw(s, 6);
}
void BM_PreviewRedrawAntic7(benchmark::State& s) {
  PreviewRedraw(s, 7);
}
BENCHMARK(BM_PreviewRedrawAntic2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewRedrawAntic6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewRedrawAntic7)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw
