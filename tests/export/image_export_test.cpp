/*
 * Runs the image export window from opening to closing and checks its layout, its preview and the
 * files it writes. Opening the window blocks until its modal loop ends, so a test first queues the
 * events and dialog answers, then opens the window, and afterwards reads the snapshots the gui
 * took and the files on disk. Previews and BMP files are compared with a sheet drawn directly from
 * the same state. An event still in the queue at the end shows that the window closed before
 * reaching it.
 */
#include "export/image_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "context/main_window.h"
#include "font/glyph_test_util.h"
#include "formats/bmp_writer.h"
#include "formats/image_sheet.h"
#include "ui/testing/fake_gui.h"
#include "ui/testing/scripted_dialogs.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using K = ui::EventKind;
using Bytes = std::vector<std::uint8_t>;

// Events queued for kExport go to the next export window that opens. The gui keeps that
// window as it was when its loop began and after each event it handled and stayed open for,
// and whether the main window stayed disabled meanwhile. A scale list event first selects the
// next entry of scalePicks, as the real list does before it reports the user's choice.
constexpr ui::WindowId kExport = -1;

struct ExportGui : ui::FakeGui {
  std::optional<Window> atStart;
  std::vector<Window> afterEvent;
  std::deque<int> scalePicks;
  bool mainDisabledInLoop = false;
  ui::WindowId mainWindow = 0;
  ui::WindowId OpenWindow(const ui::WindowDesc& desc) override {
    const ui::WindowId w = FakeGui::OpenWindow(desc);
    // The window's id is not known until it opens, so queued events carrying kExport get the real
    // id here, before the loop looks for them.
    if (desc.title == kImageExportTitle)
      for (ui::Event& e : queue)
        if (e.window == kExport) e.window = w;
    return w;
  }
  void RunModal(ui::WindowId w, const ui::Handler& handler) override {
    atStart = Win(w);
    // A test may open the window several times; the snapshots kept are those of the latest run.
    afterEvent.clear();
    mainDisabledInLoop = !Win(mainWindow).enabled;
    FakeGui::RunModal(w, [&](const ui::Event& e) {
      if (e.kind == ui::EventKind::Widget && e.id == imgexp::kScale && !scalePicks.empty()) {
        // The selection has to change before the handler runs, since the event itself carries no
        // index.
        SetSelected(w, imgexp::kScale, scalePicks.front());
        scalePicks.pop_front();
      }
      const ui::Reply r = handler(e);
      // The event that closes the window leaves no snapshot, so the count equals the number of
      // events the window stayed open for.
      if (r == ui::Reply::Continue) afterEvent.push_back(Win(w));
      // Once false this stays false: a main window enabled for a single event is noticed at the
      // end.
      mainDisabledInLoop = mainDisabledInLoop && !Win(mainWindow).enabled;
      return r;
    });
  }
};

Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t Le32(const Bytes& b, size_t at) {
  // The top byte is widened before the shift, as a byte of 0x80 or more moved up by 24 would not
  // fit a signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t Be32(const Bytes& b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

bool IsBmp(const Bytes& b) {
  // The file header takes 14 bytes and the info header 40; anything beyond these 54 is picture
  // data.
  return b.size() > 54 && b[0] == 'B' && b[1] == 'M';
}
bool IsPng(const Bytes& b) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13 and checksum 4. A
  // longer file therefore has room for the size fields that PictureSize reads.
  return b.size() > 33 && Bytes(b.begin(), b.begin() + 8) == signature;
}
// Width and height from the BMP info header or the PNG IHDR chunk.
std::pair<int, int> PictureSize(const Bytes& b) {
  // A BMP stores its size with the low byte first, a PNG with the high byte first. The PNG width
  // lies at 16, after the signature (8), the chunk length (4) and the chunk type (4). A file of
  // neither kind gives 0 by 0, which no case expects.
  if (IsBmp(b)) return {int(Le32(b, 18)), int(Le32(b, 22))};
  if (IsPng(b)) return {int(Be32(b, 16)), int(Be32(b, 20))};
  return {0, 0};
}

struct ImageExport : ::testing::Test {
  ExportGui gui;
  ui::ScriptedDialogs dialogs;
  App app{gui, dialogs};
  AppState& st = app.st;
  fs::path dir;

  void SetUp() override {
    Startup(app);
    gui.mainWindow = st.mainWindow;
    testing::UseTestPalette(st);
    // The first and last rows depend on the glyph number, so glyphs drawn in each other's places
    // change the sheet: glyph 0x41 has 0x41 at the top and 0xBE at the bottom.
    for (int g = 0; g < kGlyphs; ++g)
      st.fonts.Glyph(1, g) = testing::FromRows({g, 0x1B, 0x80, 0, 0, 0, 0, 0xFF - g});
    // The process id keeps test runs going on at the same time out of each other's directories.
    dir = fs::temp_directory_path() / ("gw_image_export_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void Post(K kind, int id = 0) { gui.Post({kExport, kind, id, 0, 0, 0, 0}); }
  // The pick and its event are queued as a pair, because the gui takes one pick for each scale
  // event, in order.
  void ChooseScale(int index) {
    gui.scalePicks.push_back(index);
    Post(K::Widget, imgexp::kScale);
  }
  // The dialog's answer is scripted along with the button press, so it is waiting when the handler
  // asks for a file name. Pattern 0 is the button's own format and pattern 1 is "All files".
  void Save(int button, const std::string& name, int patternIndex) {
    dialogs.files.push_back({name.empty() ? "" : (dir / name).string(), patternIndex});
    Post(K::Widget, button);
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename());
    return v;
  }
  void ExpectMainWindowBack() const {
    EXPECT_EQ(gui.Find(kImageExportTitle), 0);
    EXPECT_TRUE(gui.Win(st.mainWindow).enabled);
    EXPECT_EQ(gui.active, st.mainWindow);
    EXPECT_EQ(gui.modalDepth, 0);
    EXPECT_EQ(gui.modalRunsOfModelessWindows, 0);
  }
  // Draws from the state at the time of the call, so it matches an export only while fonts, slot,
  // display mode and colours are unchanged since.
  ui::PixelCanvas Reference(int scaleIndex) const {
    const SheetSize size = SheetSizeAt(scaleIndex);
    ui::PixelCanvas c(size.width, size.height);
    DrawFontSheet(c, st.fonts, st.currentSlot, ModeOf(st.displayMode), st.colours, scaleIndex);
    return c;
  }
};

TEST_F(ImageExport, OpensBesideTheMainWindowAtX1) {
  // The close is queued first; OpenImageExport returns only when its loop has ended.
  Post(K::Close);
  OpenImageExport(app);
  ASSERT_TRUE(gui.atStart);
  const ui::FakeGui::Window& w = *gui.atStart;
  const ui::Point main = gui.WindowPosition(st.mainWindow);
  EXPECT_EQ(w.title, "Export font to image PNG, BMP...");
  EXPECT_EQ(w.desc.x, main.x + 100);
  EXPECT_EQ(w.desc.y, main.y + 100);
  EXPECT_EQ(w.desc.width, 570);
  EXPECT_EQ(w.desc.height, 330);
  EXPECT_FALSE(w.desc.resizable);
  EXPECT_TRUE(gui.mainDisabledInLoop);

  struct Row {
    int id;
    ui::WidgetKind kind;
    int x, y, width, height;
    const char* text;
  };
  using WK = ui::WidgetKind;
  const Row rows[] = {
      {imgexp::kScaleCaption, WK::Text, 20, 23, 70, 20, "Image scale:"},
      {imgexp::kScale, WK::ComboBox, 100, 20, 40, 20, ""},
      {imgexp::kSize, WK::Text, 260, 23, 130, 20, "Image size: 256x64"},
      {imgexp::kSaveBmp, WK::Button, 410, 20, 70, 20, "Save BMP"},
      {imgexp::kSavePng, WK::Button, 490, 20, 70, 20, "Save PNG"},
      {imgexp::kScroll, WK::ScrollArea, 10, 50, 550, 280, ""},
      {imgexp::kSheet, WK::Canvas, 0, 0, 256, 64, ""},
  };
  // Comparing the count first makes a widget missing from the table fail too.
  ASSERT_EQ(w.widgets.size(), std::size(rows));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const ui::FakeGui::Widget& x = w.widgets.at(r.id);
    EXPECT_EQ(x.desc.kind, r.kind);
    EXPECT_EQ(x.desc.x, r.x);
    EXPECT_EQ(x.desc.y, r.y);
    EXPECT_EQ(x.desc.width, r.width);
    EXPECT_EQ(x.desc.height, r.height);
    EXPECT_EQ(x.text, r.text);
  }
  EXPECT_EQ(w.widgets.at(imgexp::kScroll).desc.child, imgexp::kSheet);
  const ui::FakeGui::Widget& scale = w.widgets.at(imgexp::kScale);
  EXPECT_EQ(scale.items, (std::vector<std::string>{"x1", "x2", "x3", "x4"}));
  EXPECT_EQ(scale.selected, 0);
  const ui::FakeGui::Widget& sheet = w.widgets.at(imgexp::kSheet);
  EXPECT_EQ(sheet.desc.canvasWidth, 256);  // the scroll area's inner area
  EXPECT_EQ(sheet.desc.canvasHeight, 64);
  EXPECT_GE(sheet.drawn, 1);
  EXPECT_EQ(testing::Picture(sheet.canvas, testing::Span(0, 255), testing::Span(0, 63), {}),
            testing::Picture(Reference(0), testing::Span(0, 255), testing::Span(0, 63), {}));

  ExpectMainWindowBack();
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ImageExport, ScaleChoiceResizesAndRedrawsThePreview) {
  st.displayMode = DisplayMode::Gfx;
  // The order makes the sheet shrink, grow and shrink again, from x4 to x2, x3 and x1, so a canvas
  // that keeps an earlier size is found out.
  const int order[] = {3, 1, 2, 0};
  for (int index : order) ChooseScale(index);
  Post(K::Close);
  OpenImageExport(app);
  // One snapshot per choice, so afterEvent[i] belongs to order[i]; the closing event adds none.
  ASSERT_EQ(gui.afterEvent.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) {
    const int index = order[i];
    SCOPED_TRACE(index);
    const ui::FakeGui::Window& w = gui.afterEvent[i];
    const SheetSize size = SheetSizeAt(index);
    EXPECT_EQ(w.widgets.at(imgexp::kSize).text, SheetSizeText(index));
    const ui::FakeGui::Widget& sheet = w.widgets.at(imgexp::kSheet);
    EXPECT_EQ(sheet.desc.x, 0);
    EXPECT_EQ(sheet.desc.y, 0);
    EXPECT_EQ(sheet.desc.canvasWidth, size.width);
    EXPECT_EQ(sheet.desc.canvasHeight, size.height);
    // The sizes must agree before the pixels are compared, since std::equal reads width * height
    // pixels from both canvases and would run past a smaller one.
    ASSERT_EQ(sheet.canvas.Width(), size.width);
    ASSERT_EQ(sheet.canvas.Height(), size.height);
    const ui::PixelCanvas ref = Reference(index);
    EXPECT_TRUE(std::equal(ref.Data(), ref.Data() + size.width * size.height, sheet.canvas.Data()));
  }
  ExpectMainWindowBack();
}

TEST_F(ImageExport, AListIndexOutsideTheScalesChangesNothing) {
  // Starting from x3 tells an ignored index from a fall back to x1: the size must stay 3 * 256 by
  // 3 * 64.
  ChooseScale(2);
  ChooseScale(-1);  // a list with nothing selected
  Post(K::Close);
  OpenImageExport(app);
  ASSERT_EQ(gui.afterEvent.size(), 2u);
  EXPECT_EQ(gui.afterEvent[1].widgets.at(imgexp::kSize).text, "Image size: 768x192");
  EXPECT_EQ(gui.afterEvent[1].widgets.at(imgexp::kSheet).canvas.Width(), 768);
}

TEST_F(ImageExport, SaveNamesFormatsAndDialogs) {
  struct Case {
    int button;
    const char* typed;
    int patternIndex;
    const char* written;
    bool png;
  };
  const Case cases[] = {
      {imgexp::kSaveBmp, "sheet", 0, "sheet.bmp", false},
      {imgexp::kSaveBmp, "sheet", 1, "sheet", false},  // "All files": as typed, still BMP
      {imgexp::kSaveBmp, "sheet.BmP", 0, "sheet.BmP", false},
      {imgexp::kSaveBmp, "sheet.png", 0, "sheet.png.bmp", false},
      {imgexp::kSavePng, "sheet", 0, "sheet.png", true},
      {imgexp::kSavePng, "sheet.Png", 0, "sheet.Png", true},
      {imgexp::kSavePng, "sheet.bmp", 1, "sheet.bmp", true},
      {imgexp::kSavePng, "png", 0, "png.png", true},  // shorter than the ending
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + std::string(c.png ? " png " : " bmp ") + std::to_string(c.patternIndex));
    // Several cases write the same name, so each starts with an empty directory; otherwise a file
    // from an earlier case could pass for this one's.
    fs::remove_all(dir);
    fs::create_directories(dir);
    dialogs.asked.clear();
    // Drops the close event the previous case left behind, so that the count of one below refers
    // to this case alone.
    gui.queue.clear();
    Save(c.button, c.typed, c.patternIndex);
    Post(K::Close);  // left over: the save closes the window by itself
    OpenImageExport(app);

    ASSERT_EQ(dialogs.asked.size(), 1u);
    const ui::ScriptedDialogs::Asked& asked = dialogs.asked[0];
    EXPECT_EQ(asked.kind, "save");
    EXPECT_EQ(asked.title, c.png ? "Save font to image PNG format (.png)"
                                 : "Save font to image BMP format (.bmp)");
    EXPECT_EQ(asked.text, c.png ? "PNG Image (*.png)|*.png|All files (*.*)|*.*"
                                : "BMP Image (*.bmp)|*.bmp|All files (*.*)|*.*");
    EXPECT_EQ(asked.defaultFile, "");
    EXPECT_EQ(asked.patternIndex, 0);

    EXPECT_EQ(Files(), std::vector<fs::path>{c.written});
    const Bytes bytes = ReadFile(dir / c.written);
    EXPECT_EQ(IsPng(bytes), c.png);
    EXPECT_EQ(IsBmp(bytes), !c.png);
    EXPECT_EQ(PictureSize(bytes), std::make_pair(256, 64));
    // The one event left is the close queued after the save, so the save itself ended the loop.
    EXPECT_EQ(gui.queue.size(), 1u);
    ExpectMainWindowBack();
  }
}

TEST_F(ImageExport, SavedBmpIsThePreviewedSheet) {
  Save(imgexp::kSaveBmp, "sheet", 0);
  OpenImageExport(app);
  // Equal bytes cover the header and the pixels together.
  EXPECT_EQ(ReadFile(dir / "sheet.bmp"), EncodeBmp(Reference(0)));
}

TEST_F(ImageExport, SavingAfterAScaleChangeSavesAtTheNewSize) {
  struct Case {
    int button, index;
    const char* written;
    int width, height;
  };
  // The last two cases share a name without clearing the directory: the x2 picture must replace
  // the larger x3 one, and its size shows that it did.
  for (const Case c : {Case{imgexp::kSaveBmp, 3, "big.bmp", 1024, 256},
                       Case{imgexp::kSavePng, 2, "big.png", 768, 192},
                       Case{imgexp::kSavePng, 1, "big.png", 512, 128}}) {
    SCOPED_TRACE(c.index);
    ChooseScale(c.index);
    Save(c.button, "big", 0);
    OpenImageExport(app);
    const Bytes bytes = ReadFile(dir / c.written);
    EXPECT_EQ(PictureSize(bytes), std::make_pair(c.width, c.height));
    // The pixels are compared for BMP; for PNG the check stops at the size in the header.
    if (c.button == imgexp::kSaveBmp) {
      EXPECT_EQ(bytes, EncodeBmp(Reference(c.index)));
    }
  }
}

TEST_F(ImageExport, CancelledDialogKeepsTheWindowOpen) {
  Post(K::Widget, imgexp::kSavePng);  // no answer scripted: the dialog is cancelled
  Post(K::Widget, imgexp::kSaveBmp);
  ChooseScale(1);
  Post(K::Close);
  OpenImageExport(app);
  EXPECT_EQ(dialogs.asked.size(), 2u);
  // Two cancelled saves and one scale choice make three snapshots, and the last shows that the
  // window still reacts after the cancels.
  ASSERT_EQ(gui.afterEvent.size(), 3u);  // the window took every event up to the close box
  EXPECT_EQ(gui.afterEvent[2].widgets.at(imgexp::kSize).text, "Image size: 512x128");
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(gui.queue.empty());
  ExpectMainWindowBack();
}

TEST_F(ImageExport, AFileThatCannotBeWrittenIsReportedAndTheWindowCloses) {
  // The directory "missing" is never created, so opening the file for writing fails.
  const std::string path = (dir / "missing" / "sheet").string();
  dialogs.files.push_back({path, 0});
  Post(K::Widget, imgexp::kSaveBmp);
  Post(K::Close);
  OpenImageExport(app);
  // The first dialog asked for the name, the second is the error message. It must name the path
  // with the ending added, which is the file that was actually tried.
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].kind, "message");
  EXPECT_EQ(dialogs.asked[1].title, "Error!");
  EXPECT_NE(dialogs.asked[1].text.find(path + ".bmp"), std::string::npos);
  EXPECT_FALSE(fs::exists(path + ".bmp"));
  // The close is still queued, so the window closed after the failed save just as it does after a
  // good one.
  EXPECT_EQ(gui.queue.size(), 1u);
  ExpectMainWindowBack();
}

// From the main window's button: the export runs modally, drops the main window's events, and
// leaves the program's state as it was.
TEST_F(ImageExport, RunsFromTheMainWindowAndChangesNothing) {
  // Copies taken before the run, since st is the live state the export could alter.
  const FontStore fonts = st.fonts;
  const int slot = st.currentSlot, glyph = st.editedGlyph;
  // The order matters: the click opens the export, whose loop then meets the main window's
  // kNextFont event and drops it, and after that handles the save. Handled instead of dropped,
  // kNextFont could change the slot compared below.
  gui.Post(gui.Click(st.mainWindow, mw::kExportImage));
  gui.Post({st.mainWindow, K::Widget, mw::kNextFont, 0, 0, 0, 0});
  Save(imgexp::kSavePng, "sheet", 0);
  gui.Run([&](const ui::Event& e) { return RouteEvent(app, e); });

  ASSERT_TRUE(gui.atStart);
  EXPECT_EQ(gui.atStart->title, kImageExportTitle);
  EXPECT_TRUE(fs::exists(dir / "sheet.png"));
  ASSERT_EQ(gui.dropped.size(), 1u);
  EXPECT_EQ(gui.dropped[0].id, mw::kNextFont);
  EXPECT_EQ(st.currentSlot, slot);
  EXPECT_EQ(st.editedGlyph, glyph);
  for (int g = 0; g < kGlyphs; ++g) EXPECT_EQ(st.fonts.Glyph(1, g), fonts.Glyph(1, g));
  ExpectMainWindowBack();
}

}  // namespace
}  // namespace gw
