#pragma once
// Glyph bitmaps cached by font, pixel size and glyph id, packed into 8-bit
// coverage pages (shelf packing). When every page is full the cache starts
// over, so memory stays bounded whatever the game shows. A page is a blank
// mapping from the system, which takes up memory only as far as glyphs have
// been written into it.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/detail/FontFace.h"

namespace engine::text::detail {

struct CachedGlyph {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;  // in the page
  int left = 0, top = 0;  // bitmap's top-left relative to the pen (top: pixels above the baseline)
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

  // The cached bitmap (rendered on first use); null when FreeType fails.
  const CachedGlyph* Get(FontFace& face, int faceIndex, int size, uint32_t glyph);
  const uint8_t* PagePixels(int page) const { return pages_[page].pixels; }
  int pageSize() const { return pageSize_; }
  size_t size() const { return entries_.size(); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Glyphs rendered since creation (cache misses).
  uint64_t renderCount() const { return renders_; }
  void Clear();

 private:
  bool Place(int width, int height, int* page, int* x, int* y);
  // A new blank page; false when no memory is left for one.
  bool AddPage();

  struct Page {
    Page(uint8_t* p, size_t n) : pixels(p), size(n) {}
    Page(Page&& other) noexcept : pixels(other.pixels), size(other.size) { other.pixels = nullptr; }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    Page& operator=(Page&&) = delete;
    ~Page();
    uint8_t* pixels;
    size_t size;
  };

  int pageSize_, maxPages_;
  std::vector<Page> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<uint64_t, CachedGlyph> entries_;
  uint64_t renders_ = 0;
};

}  // namespace engine::text::detail
