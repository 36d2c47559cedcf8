/*
 * Opens a font file and hands the same bytes to FreeType and HarfBuzz. Load maps the file, or
 * reads it when mapping fails, then builds the FreeType face, the HarfBuzz objects and the metrics
 * in font units. Neither library copies the bytes, so they have to outlive the handles made from
 * them, and the FontLibrary has to outlive its faces.
 */
#include "engine/text/detail/FontFace.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace engine::text::detail {

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontLibrary::~FontLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

std::unique_ptr<FontFace> FontFace::Load(const FontLibrary& library, const std::string& path,
                                         std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<FontFace> {
    if (error) *error = "font " + path + ": " + why;
    return nullptr;
  };
  if (!library.ok()) return fail("FreeType is not available");
  // Each early return below destroys this half-built face; the destructor releases just the
  // handles that were set.
  std::unique_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open the file");
  struct stat info {};
  // A directory can be opened read-only too, so the type is checked.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("not a file");
  }
  const auto size = static_cast<size_t>(info.st_size);
  if (size > 0) {
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      face->mapping_ = mapped;
      face->data_ = static_cast<const unsigned char*>(mapped);
      face->size_ = size;
    }
  }
  ::close(fd);
  if (size > 0 && !face->mapping_) {
    // No mapping to be had: the bytes are read instead.
    face->copy_.resize(size);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(face->copy_.data()), static_cast<std::streamsize>(size)))
      return fail("cannot read the file");
    face->data_ = face->copy_.data();
    face->size_ = size;
  }
  if (face->size_ == 0) return fail("the file is empty");
  if (FT_New_Memory_Face(library.get(), face->data_, static_cast<FT_Long>(face->size_), 0,
                         &face->ftFace_) != 0) {
    face->ftFace_ = nullptr;
    return fail("not a font FreeType can read");
  }
  if (!FT_IS_SCALABLE(face->ftFace_)) return fail("not a scalable font");
  face->blob_ =
      hb_blob_create(reinterpret_cast<const char*>(face->data_), static_cast<unsigned>(face->size_),
                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  face->hbFace_ = hb_face_create(face->blob_, 0);
  face->hbFont_ = hb_font_create(face->hbFace_);
  face->unitsPerEm_ = std::max<int>(1, face->ftFace_->units_per_EM);
  // Shaping in font units; callers scale to pixels.
  hb_font_set_scale(face->hbFont_, face->unitsPerEm_, face->unitsPerEm_);
  face->ascender_ = static_cast<float>(face->ftFace_->ascender);
  // FreeType gives the descender as negative below the baseline; the sign is turned so that
  // Descent is a positive distance. At 1000 units per em, -200 becomes 200, which is 8 pixels at
  // size 40.
  face->descender_ = static_cast<float>(-face->ftFace_->descender);
  // The line height is at least ascent plus descent: 800 and 200 with a height of 900 give 1000.
  face->lineHeight_ = std::max<float>(face->ftFace_->height, face->ascender_ + face->descender_);
  return face;
}

// The handles go first and the mapping last, since they point into it.
FontFace::~FontFace() {
  if (hbFont_) hb_font_destroy(hbFont_);
  if (hbFace_) hb_face_destroy(hbFace_);
  if (blob_) hb_blob_destroy(blob_);
  if (ftFace_) FT_Done_Face(ftFace_);
  if (mapping_) ::munmap(mapping_, size_);
}

bool FontFace::HasGlyph(char32_t c) const {
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the missing-glyph box, so it does not count.
  return hb_font_get_nominal_glyph(hbFont_, c, &glyph) && glyph != 0;
}

bool FontFace::SetPixelSize(int size) {
  // The size is remembered here, so FreeType's pixel size must be changed through this method
  // alone. After a failure the old value stays.
  if (size == pixelSize_) return true;
  if (FT_Set_Pixel_Sizes(ftFace_, 0, static_cast<FT_UInt>(size)) != 0) return false;
  pixelSize_ = size;
  return true;
}

}  // namespace engine::text::detail
