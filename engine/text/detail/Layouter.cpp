/*
 * Turns a string and a box into positioned glyphs, icons and line records. The best-fit search
 * calls LayoutAtSize repeatedly and keeps the largest result that passes; otherwise one call is
 * enough. Within a call, text and per-character styles stay parallel arrays, and runs, clusters
 * and line ranges are all indices into the current paragraph, so lineOffset is needed to get back
 * to the whole text. Positions are assigned only after every paragraph has been broken into lines,
 * because alignment needs the size of the whole block.
 */
#include "engine/text/detail/Layouter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/RichText.h"
#include "engine/text/detail/LineBreaker.h"

namespace engine::text::detail {

namespace {

// Sizes are clamped to this many pixels per em, so no text can ask FreeType
// for glyph bitmaps of unbounded size.
constexpr int kMaxTextSize = 512;

// Inline icons are squares of one em, sitting a fifth below the baseline.
constexpr float kIconDescent = 0.2f;

// Characters start to end (exclusive) that share level, font, script and size. Colour is not part
// of the key, so a colour change does not interrupt joining; it is looked up per glyph at the end.
struct Run {
  int start = 0, end = 0;
  int level = 0;
  int font = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
  int size = 0;
  bool icon = false;
  std::vector<Glyph> glyphs;
  bool rightToLeft() const { return level % 2 == 1; }
};

// A run's part on one line (runs belong to their paragraph; pieces outlive it).
struct Piece {
  int font = 0;
  int size = 0;
  bool icon = false;
  std::vector<Glyph> glyphs;
  // Smallest visual position among the piece's characters; sorting a line's pieces by it gives
  // their order from left to right.
  int visualKey = 0;
};

struct BuiltLine {
  LineRange range;
  std::vector<Piece> pieces;
  float width = 0, ascent = 0, descent = 0, height = 0;
};

// Characters that never show: carriage returns and other C0 controls; tabs
// count as spaces.
void Sanitize(StyledText& styled) {
  size_t out = 0;
  for (size_t i = 0; i < styled.text.size(); ++i) {
    char32_t c = styled.text[i];
    if (c == U'\t') c = U' ';
    if ((c < 0x20 && c != U'\n') || c == 0x7F) continue;
    styled.text[out] = c;
    styled.styles[out] = styled.styles[i];
    ++out;
  }
  styled.text.resize(out);
  styled.styles.resize(out);
}

// Marks, format characters such as the zero-width joiner, and variation selectors belong to the
// character before them. Taking another font for one would end the run there and part it from its
// base.
bool IsAttachedToPrevious(char32_t c) {
  hb_unicode_general_category_t category =
      hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_FORMAT || (c >= 0xFE00 && c <= 0xFE0F);
}

}  // namespace

int Layouter::ChooseFont(char32_t c, bool bold, int previous) const {
  const std::vector<int>& chain = bold && !chains_.bold.empty() ? chains_.bold : chains_.regular;
  // The previous font is kept only if it is in the chain for this weight, so a switch between
  // regular and bold takes effect even on a space or mark.
  if (previous >= 0 && std::find(chain.begin(), chain.end(), previous) != chain.end()) {
    if (IsAttachedToPrevious(c)) return previous;
    // A space that the previous font can draw stays with it, which avoids needless run breaks
    // between words in a fallback font.
    if (IsBreakSpace(c) && faces_[previous]->HasGlyph(c)) return previous;
  }
  for (int font : chain) {
    if (faces_[font]->HasGlyph(c)) return font;
  }
  // With no font covering the character, the primary one stands in. The chain must therefore not
  // be empty.
  return chain.front();
}

TextLayout Layouter::Layout(std::u32string_view text, const TextStyle& style, Vector2 box) {
  if (!style.bestFit) return LayoutAtSize(text, style, style.size, box);
  // Swapped or non-positive limits still give a valid range: smallest is at least 1 and largest is
  // never below it.
  const int smallestSize = std::max(1, std::min(style.minSize, style.maxSize));
  const int largestSize = std::max(smallestSize, style.maxSize);
  // The largest size whose layout passes `good`, else the smallest size's.
  auto largest = [&](auto good) {
    int low = smallestSize, high = largestSize;
    TextLayout best = LayoutAtSize(text, style, high, box);
    if (good(best)) return best;
    TextLayout smallest = LayoutAtSize(text, style, low, box);
    if (!good(smallest)) return smallest;
    best = std::move(smallest);
    // `low` passes, `high` does not.
    while (high - low > 1) {
      // Binary search, which relies on a smaller size passing whenever a larger one does. With 10
      // to 40, after 40 fails and 10 passes, it tries 25; if that passes, 32 is next, and so on
      // until the two bounds are adjacent.
      int mid = low + (high - low) / 2;
      TextLayout attempt = LayoutAtSize(text, style, mid, box);
      if (good(attempt)) {
        low = mid;
        best = std::move(attempt);
      } else {
        high = mid;
      }
    }
    return best;
  };
  // A smaller size that keeps every word whole beats a larger one that
  // splits a word between lines; a split only where no size avoids it.
  TextLayout whole = largest([](const TextLayout& l) { return l.fits && l.wordsWhole; });
  // The check is needed because a failed search also returns a layout, the smallest one. Only then
  // does the second search run, accepting split words.
  if (whole.fits && whole.wordsWhole) return whole;
  return largest([](const TextLayout& l) { return l.fits; });
}

TextLayout Layouter::LayoutAtSize(std::u32string_view text, const TextStyle& style, int size,
                                  Vector2 box) {
  size = std::clamp(size, 1, kMaxTextSize);
  CharStyle base{style.color, size, style.bold, -1};
  StyledText styled = ParseMarkup(text, style.markup, base);
  Sanitize(styled);
  // Markup can set sizes of its own, so each character's size is clamped again after parsing.
  for (CharStyle& cs : styled.styles) cs.size = std::clamp(cs.size, 1, kMaxTextSize);

  TextLayout out;
  out.text = styled.text;
  out.size = size;
  // An infinite width turns wrapping off: no word can exceed it, so each paragraph stays on one
  // line.
  const float wrapWidth = style.wrap && box.x > 0 ? box.x : std::numeric_limits<float>::infinity();
  const FontFace& baseFace = *faces_[chains_.regular.front()];

  std::vector<BuiltLine> lines;
  std::vector<int> lineParagraph;
  std::vector<int> lineOffset;  // paragraph start in out.text
  size_t paragraphStart = 0;
  int paragraphIndex = 0;
  // The comparison includes equality so that empty text, or text ending in a newline, still yields
  // a last empty paragraph with a line of its own. "a\n" gives two lines.
  while (paragraphStart <= styled.text.size()) {
    size_t paragraphEnd = styled.text.find(U'\n', paragraphStart);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = styled.text.size();
    std::u32string_view p =
        std::u32string_view(styled.text).substr(paragraphStart, paragraphEnd - paragraphStart);
    const CharStyle* styles = styled.styles.data() + paragraphStart;
    const int n = static_cast<int>(p.size());

    BidiParagraph bidi = AnalyzeParagraph(p, style.direction);
    std::vector<hb_script_t> scripts = ResolveScripts(p, bidi.rightToLeft);

    // Itemise.
    std::vector<Run> runs;
    int previousFont = -1;
    for (int i = 0; i < n; ++i) {
      const CharStyle& cs = styles[i];
      const bool icon = cs.icon >= 0 && p[i] == kIconCharacter;
      int font = icon ? chains_.regular.front() : ChooseFont(p[i], cs.bold, previousFont);
      // Resetting to -1 after an icon keeps a following mark or space from inheriting a font
      // across it.
      previousFont = icon ? -1 : font;
      // Extends the current run only if everything that shaping depends on is equal. An icon is
      // never merged, so each one is a run of a single character.
      if (!runs.empty() && !icon && !runs.back().icon && runs.back().level == bidi.levels[i] &&
          runs.back().font == font && runs.back().script == scripts[i] &&
          runs.back().size == cs.size) {
        runs.back().end = i + 1;
        continue;
      }
      Run r;
      r.start = i;
      r.end = i + 1;
      r.level = bidi.levels[i];
      r.font = font;
      r.script = scripts[i];
      r.size = cs.size;
      r.icon = icon;
      runs.push_back(r);
    }

    // Shape and measure.
    std::vector<float> advances(n, 0);
    std::vector<bool> clusterStart(n, false);
    // Shapes any part of a run, still with the full paragraph as context. An icon becomes one
    // glyph whose advance is its size, so wrapping and the pen treat it like a letter.
    auto shapeRange = [&](const Run& r, int start, int end) {
      if (r.icon) {
        std::vector<Glyph> g;
        for (int k = start; k < end; ++k)
          g.push_back({0, k, static_cast<float>(r.size), 0, 0, false});
        return g;
      }
      return shaper_.Shape(*faces_[r.font], p, start, end - start, r.rightToLeft(), r.script,
                           static_cast<float>(r.size));
    };
    for (Run& r : runs) {
      r.glyphs = shapeRange(r, r.start, r.end);
      for (const Glyph& g : r.glyphs) {
        if (g.cluster < 0 || g.cluster >= n) continue;
        // A cluster's whole width lands on its first character. A two-letter ligature 18 wide
        // gives advances 18 and 0, with clusterStart true and false, so the line breaker cannot
        // cut through it.
        advances[g.cluster] += g.advance;
        clusterStart[g.cluster] = true;
      }
    }

    // Wrap, then build each line in visual order. Lines and runs both go
    // forward through the paragraph, so each line looks only at its runs.
    size_t firstRun = 0;
    for (const LineRange& range : BreakLines(p, advances, clusterStart, wrapWidth)) {
      if (range.splitWord) out.wordsWhole = false;
      BuiltLine line;
      line.range = range;
      // Reordering is done per line, after wrapping, because the visual order depends on which
      // characters ended up on the line. Trailing spaces are left out.
      std::vector<int> order = VisualLineOrder(bidi, range.start, range.visibleEnd);
      std::vector<int> visualPosition(order.size(), 0);  // by character - range.start
      for (size_t k = 0; k < order.size(); ++k) {
        visualPosition[order[k] - range.start] = static_cast<int>(k);
      }
      while (firstRun < runs.size() && runs[firstRun].end <= range.start) ++firstRun;
      for (size_t ri = firstRun; ri < runs.size() && runs[ri].start < range.visibleEnd; ++ri) {
        const Run& r = runs[ri];
        // The overlap of run and line. A run that crosses a line end gives a piece to both lines.
        const int s = std::max(r.start, range.start), e = std::min(r.end, range.visibleEnd);
        if (s >= e) continue;
        Piece piece;
        piece.font = r.font;
        piece.size = r.size;
        piece.icon = r.icon;
        // A whole run reuses its glyphs; a partial one is shaped anew, since cutting the old glyph
        // list could give wrong forms at the cut.
        piece.glyphs = (s == r.start && e == r.end) ? r.glyphs : shapeRange(r, s, e);
        piece.visualKey = std::numeric_limits<int>::max();
        for (int k = s; k < e; ++k) {
          piece.visualKey = std::min(piece.visualKey, visualPosition[k - range.start]);
        }
        const FontFace& face = *faces_[r.font];
        const float ascent = r.icon ? r.size * (1 - kIconDescent) : face.Ascent(r.size);
        const float descent = r.icon ? r.size * kIconDescent : face.Descent(r.size);
        // The face's own ascent counts for icons too, so an icon can raise a line but never make
        // it shorter than text of that size.
        line.ascent = std::max(line.ascent, std::max(ascent, face.Ascent(r.size)));
        line.descent = std::max(line.descent, std::max(descent, face.Descent(r.size)));
        line.height = std::max(line.height, face.LineHeight(r.size));
        // Summed from the final glyphs, so reshaped pieces are measured as drawn and hanging
        // spaces do not disturb alignment.
        for (const Glyph& g : piece.glyphs) line.width += g.advance;
        line.pieces.push_back(std::move(piece));
      }
      if (line.pieces.empty()) {
        // A line with nothing visible still takes up height, using the style of its first
        // character, or the base size if the paragraph is empty.
        const int emptySize = n > 0 ? styles[std::min(range.start, n - 1)].size : size;
        line.ascent = baseFace.Ascent(emptySize);
        line.descent = baseFace.Descent(emptySize);
        line.height = baseFace.LineHeight(emptySize);
      }
      std::sort(line.pieces.begin(), line.pieces.end(),
                [](const Piece& a, const Piece& b) { return a.visualKey < b.visualKey; });
      line.height *= style.lineSpacing;
      lines.push_back(std::move(line));
      lineParagraph.push_back(paragraphIndex);
      lineOffset.push_back(static_cast<int>(paragraphStart));
    }
    if (paragraphEnd == styled.text.size()) break;
    paragraphStart = paragraphEnd + 1;
    ++paragraphIndex;
  }

  // Block size and alignment.
  for (const BuiltLine& line : lines) {
    out.width = std::max(out.width, line.width);
    out.height += line.height;
  }
  // Without a box size on an axis, the block's own extent is used, so lines align against the
  // widest line.
  const float boxWidth = box.x > 0 ? box.x : out.width;
  const float boxHeight = box.y > 0 ? box.y : out.height;
  // Half a pixel of overflow is tolerated, and an axis with no limit always fits.
  out.fits =
      (box.x <= 0 || out.width <= box.x + 0.5f) && (box.y <= 0 || out.height <= box.y + 0.5f);
  float y = 0;
  if (style.verticalAlign == VerticalAlign::Middle) y = (boxHeight - out.height) * 0.5f;
  if (style.verticalAlign == VerticalAlign::Bottom) y = boxHeight - out.height;

  for (size_t li = 0; li < lines.size(); ++li) {
    const BuiltLine& line = lines[li];
    float x = 0;
    if (style.horizontalAlign == HorizontalAlign::Center) x = (boxWidth - line.width) * 0.5f;
    if (style.horizontalAlign == HorizontalAlign::Right) x = boxWidth - line.width;
    // Centres ascent plus descent in the line height, so extra spacing is shared above and below.
    // Height 30, ascent 16, descent 4 at y 0 gives (30 - 20) / 2 + 16 = 21.
    const float baseline = y + (line.height - (line.ascent + line.descent)) * 0.5f + line.ascent;
    TextLine info;
    info.paragraph = lineParagraph[li];
    info.start = line.range.start;
    info.end = line.range.visibleEnd;
    info.x = x;
    info.y = y;
    info.width = line.width;
    info.height = line.height;
    info.baseline = baseline;
    out.lines.push_back(info);

    float pen = x;
    for (const Piece& piece : line.pieces) {
      for (const Glyph& g : piece.glyphs) {
        // Clusters count from the paragraph start, so the offset is added to reach the style in
        // the whole text.
        const CharStyle& cs = styled.styles[lineOffset[li] + g.cluster];
        if (piece.icon) {
          const float s = static_cast<float>(piece.size);
          // The top edge lies four fifths of the size above the baseline: a 20 pixel icon spans
          // from 16 above to 4 below.
          out.icons.push_back({cs.icon, {pen, baseline - s * (1 - kIconDescent), s, s}});
        } else {
          // The glyph's offset points up while layout y grows down, hence the subtraction.
          out.glyphs.push_back(
              {piece.font, g.id, piece.size, pen + g.xOffset, baseline - g.yOffset, cs.color});
        }
        pen += g.advance;
      }
    }
    y += line.height;
  }
  return out;
}

}  // namespace engine::text::detail
