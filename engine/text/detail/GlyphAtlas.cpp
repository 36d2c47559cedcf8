/*
 * Renders glyphs through FreeType on first use and copies their coverage into large shared pages.
 * Get looks up the key, renders on a miss, asks Place for a spot and stores the entry. Place fills
 * the last page in rows called shelves, left to right and top to bottom, and does not go back to
 * earlier space. When no spot is left for a glyph that would fit a page, Get clears everything and
 * tries once more.
 */
#include "engine/text/detail/GlyphAtlas.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::text::detail {

namespace {
constexpr int kPadding = 1;

// Face index in the top 16 bits, size in the next 16, glyph in the low 32: face 1, size 40, glyph
// 5 gives 0x0001002800000005. Face index and size must stay below 65536 for keys to be distinct.
uint64_t Key(int faceIndex, int size, uint32_t glyph) {
  return (static_cast<uint64_t>(faceIndex & 0xFFFF) << 48) |
         (static_cast<uint64_t>(size & 0xFFFF) << 32) | glyph;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : pageSize_(std::max(64, pageSize)), maxPages_(std::max(1, maxPages)) {}

// Ends the life of the CachedGlyph and page pointers handed out so far; the render count goes on.
void GlyphAtlas::Clear() {
  entries_.clear();
  pages_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

GlyphAtlas::Page::~Page() {
  if (pixels) ::munmap(pixels, size);
}

bool GlyphAtlas::AddPage() {
  // A fresh mapping, not a filled vector: the system's zero pages stand for
  // the blank rows until a glyph is written there.
  const size_t size = static_cast<size_t>(pageSize_) * pageSize_;
  void* pixels = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pixels == MAP_FAILED) {
    Log::Warning("text: no memory for a glyph page");
    return false;
  }
  pages_.emplace_back(static_cast<uint8_t*>(pixels), size);
  return true;
}

bool GlyphAtlas::Place(int width, int height, int* page, int* x, int* y) {
  if (width + kPadding > pageSize_ || height + kPadding > pageSize_) return false;
  if (pages_.empty() && !AddPage()) return false;
  // On a page of 1024, a glyph 30 wide at x 1000 would end at 1031 with its padding, so it opens a
  // new shelf below the tallest glyph of this one.
  if (shelfX_ + width + kPadding > pageSize_) {  // next shelf
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPadding > pageSize_) {  // next page
    if (static_cast<int>(pages_.size()) >= maxPages_ || !AddPage()) return false;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  *page = static_cast<int>(pages_.size()) - 1;
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return true;
}

const CachedGlyph* GlyphAtlas::Get(FontFace& face, int faceIndex, int size, uint32_t glyph) {
  const uint64_t key = Key(faceIndex, size, glyph);
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;

  if (!face.SetPixelSize(size)) return nullptr;
  FT_Face ft = face.ftFace();
  if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return nullptr;
  }
  ++renders_;
  // This is the face's single glyph slot, overwritten by the next load, so the pixels are copied
  // out below.
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  CachedGlyph entry;
  entry.width = static_cast<int>(bitmap.width);
  entry.height = static_cast<int>(bitmap.rows);
  entry.left = ft->glyph->bitmap_left;
  entry.top = ft->glyph->bitmap_top;
  // A blank glyph such as a space takes no room but is still cached, with page -1.
  if (entry.width > 0 && entry.height > 0) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return nullptr;
    if (!Place(entry.width, entry.height, &entry.page, &entry.x, &entry.y)) {
      if (entry.width + kPadding > pageSize_ || entry.height + kPadding > pageSize_) {
        Log::Warning("text: glyph ", glyph, " at size ", size, " is larger than an atlas page");
        return nullptr;
      }
      Clear();  // every page is full: start over
      if (!Place(entry.width, entry.height, &entry.page, &entry.x, &entry.y)) return nullptr;
    }
    uint8_t* page = pages_[entry.page].pixels;
    const int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < entry.height; ++row) {
      // A negative pitch means the rows are stored bottom up.
      const int sourceRow = bitmap.pitch >= 0 ? row : entry.height - 1 - row;
      std::memcpy(page + static_cast<size_t>(entry.y + row) * pageSize_ + entry.x,
                  bitmap.buffer + static_cast<size_t>(sourceRow) * pitch, entry.width);
    }
  }
  return &entries_.emplace(key, entry).first->second;
}

}  // namespace engine::text::detail
