/*
 * Copies runs of glyphs within or between font slots and supports their undo. RangeCopyCount
 * validates and clips a range for both RangeBefore and CopyGlyphRange, so the saved step covers
 * exactly the glyphs written, provided it is taken before the copy.
 */
#include "stores/glyph_range.h"

#include <algorithm>

namespace gw {

namespace {

bool IsSlot(int slot) {
  return slot >= 1 && slot <= kSlots;
}
bool IsGlyph(int glyph) {
  return glyph >= 0 && glyph < kGlyphs;
}

}  // namespace

GlyphGrid OrGlyphs(const GlyphGrid& into, const GlyphGrid& from) {
  GlyphGrid out = into;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (from.Get(x, y) == 1) out.Set(x, y, 1);
  return out;
}

int RangeCopyCount(const GlyphRange& r) {
  if (!IsSlot(r.fromSlot) || !IsSlot(r.toSlot) || !IsGlyph(r.first) || !IsGlyph(r.last) ||
      !IsGlyph(r.at) || r.last < r.first)
    return 0;
  // Ten glyphs aimed at glyph 120 give min(10, 8) = 8.
  return std::min(r.last - r.first + 1, kGlyphs - r.at);
}

GlyphRangeStep RangeBefore(const FontStore& fonts, const GlyphRange& r) {
  // A refused range leaves this step without grids, and exchanging such a step changes nothing.
  GlyphRangeStep step{r.toSlot, r.at, {}};
  const int count = RangeCopyCount(r);
  for (int i = 0; i < count; ++i) step.grids.push_back(fonts.Glyph(r.toSlot, r.at + i));
  return step;
}

int CopyGlyphRange(FontStore& fonts, const GlyphRange& r, RangeCopy how) {
  const int count = RangeCopyCount(r);
  std::vector<GlyphGrid> sources;
  // Copying 0-2 onto 1-3 directly would spread glyph 0 over all three targets.
  for (int i = 0; i < count; ++i) sources.push_back(fonts.Glyph(r.fromSlot, r.first + i));
  for (int i = 0; i < count; ++i) {
    GlyphGrid& target = fonts.Glyph(r.toSlot, r.at + i);
    target = how == RangeCopy::Or ? OrGlyphs(target, sources[i]) : sources[i];
  }
  return count;
}

GlyphRangeStep ExchangeRange(FontStore& fonts, const GlyphRangeStep& step) {
  GlyphRangeStep replaced{step.slot, step.first, {}};
  if (!IsSlot(step.slot) || !IsGlyph(step.first)) return replaced;
  const int count = std::min(static_cast<int>(step.grids.size()), kGlyphs - step.first);
  for (int i = 0; i < count; ++i) {
    GlyphGrid& glyph = fonts.Glyph(step.slot, step.first + i);
    // Saved before the overwrite, so exchanging the returned step reverses this one.
    replaced.grids.push_back(glyph);
    glyph = step.grids[i];
  }
  return replaced;
}

}  // namespace gw
