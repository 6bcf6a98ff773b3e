/*
 * Turns the argument list into an Options value, or into a refusal worded for the user.
 * ParseOptions walks the arguments once: flags without a value are handled in place, and the
 * others are looked up in kValueOptions and passed to Take, which checks and stores the value.
 * Take also sets the option's bit in `given`, which serves both to catch repeats and to tell later
 * code which options were named. Rules that concern several arguments together are checked after
 * the walk, so argument order does not matter to them. The mode helpers then read the two fields
 * that --mode fills.
 */
#include "cli/convert_options.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "stores/display_mode.h"
#include "stores/font_store.h"
#include "stores/set_store.h"

namespace gw::cli {

namespace {

// Options that take a value, by their names on the command line.
struct ValueOption {
  const char* longName;
  const char* shortName;  // nullptr when there is none
  OptionBit bit;          // 0 for -f and -o, which every format takes
};

// A new row needs the array size raised with it, and a branch in Take: without one the value would
// be accepted and its bit set, but stored nowhere. A size larger than the rows would leave a null
// longName, which the key comparison in ParseOptions cannot take.
constexpr std::array<ValueOption, 12> kValueOptions = {{
    {"--format", "-f", OptionBit{0}},
    {"--output", "-o", OptionBit{0}},
    {"--scale", nullptr, kScale},
    {"--mode", nullptr, kMode},
    {"--colours", nullptr, kColours},
    {"--name", nullptr, kName},
    {"--set", nullptr, kSet},
    {"--font", nullptr, kFont},
    {"--region", nullptr, kRegion},
    {"--slot", nullptr, kSlot},
    {"--offset", nullptr, kOffset},
    {"--palette", nullptr, kPalette},
}};

// A whole decimal number within [low, high]; nothing else.
std::optional<int> Number(std::string_view text, int low, int high) {
  int n = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, n);
  // from_chars stops at the first character it cannot use, so `at != end` is what refuses "12x".
  // It skips no blanks and takes no plus sign; a number too large for int comes back in `ec`.
  if (text.empty() || ec != std::errc() || at != end || n < low || n > high) return std::nullopt;
  return n;
}

// A byte offset as the finder lists them: decimal, or hexadecimal after $ or 0x.
std::optional<long long> Offset(std::string_view text) {
  int base = 10;
  if (text.starts_with("$")) {
    text.remove_prefix(1);
    base = 16;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, n, base);
  // The test for empty text comes after the prefix is cut, so a bare "$" or "0x" is refused. A
  // minus sign does parse, as in "$-5", and falls to n < 0.
  if (text.empty() || ec != std::errc() || at != end || n < 0 || n > kMaxOffset) return std::nullopt;
  return n;
}

// "X,Y,W,H" as four numbers 0-59.
std::optional<ExportRegion> Region(std::string_view text) {
  std::array<int, 4> n{};
  for (int i = 0; i < 4; ++i) {
    // The last number takes all the text that is left, so in "1,2,3,4,5" it is "4,5", which Number
    // refuses.
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const auto v = Number(text.substr(0, comma), 0, kViewColumns - 1);
    if (!v) return std::nullopt;
    n[static_cast<std::size_t>(i)] = *v;
    text.remove_prefix(i < 3 ? comma + 1 : comma);
  }
  return ExportRegion{n[0], n[1], n[2], n[3]};
}

// The words --mode takes, as a refusal lists them: "font, gfx, antic2, ... or antic7".
std::string ModeWords() {
  std::vector<std::string> words;
  for (int n = 0; n < kDisplayModes; ++n)
    words.emplace_back(kAnticModes[static_cast<std::size_t>(n)].word);
  // Every row also has a numbered word, while only the first kDisplayModes rows were listed by
  // their own word above.
  for (const AnticMode& m : kAnticModes) words.push_back("antic" + std::to_string(m.antic));
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // With three words, the second is preceded by a comma and the third, where i + 1 equals the
    // size, by " or ".
    if (i > 0) text += i + 1 < words.size() ? ", " : " or ";
    text += words[i];
  }
  return text;
}

// Stores one option's value; the message when the value does not do.
std::optional<std::string> Take(Options& o, const ValueOption& opt, const std::string& value) {
  const std::string name = opt.longName;
  if (name == "--format") {
    o.format = value;
  } else if (name == "--output") {
    if (value.empty()) return "-o needs a file name, or - for standard output";
    o.output = value;
  } else if (name == "--scale") {
    const auto n = Number(value, 1, 4);
    if (!n) return "--scale takes 1, 2, 3 or 4, not \"" + value + "\"";
    o.scale = *n;
  } else if (name == "--mode") {
    const AnticMode* mode = AnticModeOfWord(value);
    if (mode == nullptr) return "--mode takes " + ModeWords() + ", not \"" + value + "\"";
    o.modeAntic = mode->antic;
    // The rows are compared by address, so AnticModeOfWord has to return a row of kAnticModes
    // itself. A mode past the first kDisplayModes rows matches none here and leaves o.mode at
    // Font; modeAntic alone then carries it.
    for (int n = 0; n < kDisplayModes; ++n)
      if (mode == &kAnticModes[static_cast<std::size_t>(n)]) o.mode = static_cast<DisplayMode>(n);
  } else if (name == "--palette") {
    if (value.empty()) return "--palette takes builtin, pal, ntsc or a palette file";
    o.palette = value;
  } else if (name == "--colours") {
    o.colours = value;
  } else if (name == "--font") {
    o.font = value;
  } else if (name == "--name") {
    if (!IsLabel(value))
      return "--name \"" + value +
             "\" is not a label: letters, digits and _, not starting with a digit";
    o.name = value;
  } else if (name == "--set") {
    const auto n = Number(value, 1, kSets);
    if (!n) return "--set takes a set number 1-100, not \"" + value + "\"";
    o.set = *n;
  } else if (name == "--slot") {
    const auto n = Number(value, 1, kSlots);
    if (!n) return "--slot takes a font slot 1-10, not \"" + value + "\"";
    o.slot = *n;
  } else if (name == "--offset") {
    const auto n = Offset(value);
    if (!n)
      return "--offset takes a byte offset (decimal, or hexadecimal after $ or 0x) below 16 MB, "
             "not \"" + value + "\"";
    o.offset = *n;
  } else if (name == "--region") {
    const auto r = Region(value);
    if (!r) return "--region takes X,Y,W,H as four numbers 0-59, not \"" + value + "\"";
    // Region bounds each number by itself; whether position and size together fit the map is
    // decided here.
    if (!IsValidRegion(*r))
      return "--region " + value + " does not fit the map: X + W must stay below " +
             std::to_string(kViewColumns) + " and Y + H below " + std::to_string(kViewRows);
    o.region = *r;
  }
  // Reached only when the value was accepted. For -f and -o this adds 0, so `given` never shows
  // them.
  o.given |= opt.bit;
  return std::nullopt;
}

}  // namespace

const AnticMode& ScreenModeOf(const Options& o, ScreenMode input) {
  if (const AnticMode* named = AnticModeOfNumber(o.modeAntic)) return *named;
  return ShownMode(o.mode, input);
}

ScreenMode ScreenOf(const Options& o) {
  // For --mode font both sides are 2, so the display mode says it all. For antic7, o.mode is still
  // Font and 7 differs from 2, so the number is returned.
  if (o.modeAntic == 0 || o.modeAntic == ModeOf(o.mode).antic) return kAsDisplayMode;
  return {o.modeAntic};
}

const char* OptionName(OptionBit bit) {
  if (bit == kScreen) return "--screen";
  for (const ValueOption& opt : kValueOptions)
    if (opt.bit == bit) return opt.longName;
  return "";
}

bool IsLabel(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

Result<Options> ParseOptions(std::span<const std::string> args) {
  Options o;
  bool inputGiven = false;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--version") {
      o.version = true;
      continue;
    }
    if (arg == "--list" || arg == "--find-fonts") {
      bool& flag = arg == "--list" ? o.list : o.findFonts;
      if (flag) return Refuse(arg + " is given twice");
      flag = true;
      continue;
    }
    if (arg == "--screen") {
      if (o.given & kScreen) return Refuse("--screen is given twice");
      o.given |= kScreen;
      continue;
    }
    // A lone "-" is not an option and falls through to be the input.
    if (arg.size() > 1 && arg[0] == '-') {
      const std::size_t equals = arg.find('=');
      // Without "=" the position is npos and substr gives the whole argument. Only the first "="
      // splits, so a value may contain more.
      const std::string key = arg.substr(0, equals);
      const ValueOption* opt = nullptr;
      for (const ValueOption& candidate : kValueOptions)
        if (key == candidate.longName || (candidate.shortName && key == candidate.shortName))
          opt = &candidate;
      if (!opt) return Refuse("unknown option " + key);
      if (opt->bit != 0 && (o.given & opt->bit)) return Refuse(key + " is given twice");
      std::string value;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, which lets "-o -" work; "--font
        // --set" makes "--set" the font.
        value = args[++i];
      } else {
        return Refuse(key + " needs a value");
      }
      if (key == "-f" || key == "--format") {
        // The bit of -f is 0, so repeats need this flag; for -o a filled o.output does the same,
        // as Take refuses an empty name.
        if (formatGiven) return Refuse("-f is given twice");
        formatGiven = true;
      }
      if ((key == "-o" || key == "--output") && o.output) return Refuse("-o is given twice");
      if (const auto problem = Take(o, *opt, value)) return Refuse(*problem);
      continue;
    }
    if (inputGiven) return Refuse("one input only, not also " + arg);
    o.input = arg;
    inputGiven = true;
  }
  // Help and version need no input or format, but a bad argument anywhere in the line has already
  // been refused.
  if (o.help || o.version) return o;
  if (!inputGiven) return Refuse("no input file");
  if (o.list || o.findFonts) {
    // Each lists what a file holds, and writes nothing.
    const char* mode = o.list ? "--list" : "--find-fonts";
    if (o.list && o.findFonts) return Refuse("--list and --find-fonts are two things; give one");
    if (formatGiven || o.output || o.given)
      return Refuse(std::string(mode) + " takes the input alone, no -f, -o or other options");
    return o;
  }
  if (!formatGiven) return Refuse("no format: give one with -f");
  // Whether the format exists and has a use for the options in `given` is left to the caller.
  return o;
}

}  // namespace gw::cli
