#pragma once

#include <vector>

#include "stores/font_store.h"

namespace gw {

// The glyph with the set pixels of both: `into` with every pixel of `from` that is 1 set.
GlyphGrid OrGlyphs(const GlyphGrid& into, const GlyphGrid& from);

// A run of glyphs of one slot as they were: what an undo or redo step of a range copy puts back.
struct GlyphRangeStep {
  int slot = 1;
  int first = 0;
  std::vector<GlyphGrid> grids;
};

enum class RangeCopy { Replace, Or };

// Which glyphs a range copy writes: glyphs `first`-`last` of `fromSlot` go to `toSlot` from
// glyph `at` on; those that would land past glyph 127 are left out.
struct GlyphRange {
  int fromSlot = 1;
  int first = 0;
  int last = 0;
  int toSlot = 1;
  int at = 0;
};

// The number of glyphs the copy writes, 0 when it names a slot outside 1-10, a glyph outside
// 0-127 or a FROM after TO.
int RangeCopyCount(const GlyphRange& r);

// The glyphs the copy would overwrite, as they are now: the undo step of the copy.
GlyphRangeStep RangeBefore(const FontStore& fonts, const GlyphRange& r);

// Copies the glyphs, replacing the targets or adding their set pixels to them. The sources are
// read before anything is written, so a range that overlaps itself in one slot copies what was
// there. Returns the number of glyphs written (0 and no change for a range RangeCopyCount
// refuses).
int CopyGlyphRange(FontStore& fonts, const GlyphRange& r, RangeCopy how);

// Puts the step's glyphs back into its slot and answers the glyphs they replaced, as a step of
// the same place: undo and redo of a range copy are this one exchange.
GlyphRangeStep ExchangeRange(FontStore& fonts, const GlyphRangeStep& step);

}  // namespace gw
