#pragma once
// Pictures packed into shared atlas pages, so a screen of icons draws from
// one texture. Each picture takes one square cell; a full page opens the next.
// Cells are filled as pictures are first asked for, so a start draws only the
// pictures its first screen shows.
//
//   PictureAtlas atlas(96);
//   const Sprite& coin = atlas.Add("coin", coinImage);   // coinImage: 96 x 96
//   image->sprite = coin;

#include <map>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class PictureAtlas {
 public:
  explicit PictureAtlas(int cellSide = 96, int pageSide = 1024);

  int cellSide() const { return cell_; }
  // The sprite added as `name`, or nullptr.
  const Sprite* Find(const std::string& name) const;
  // Places `image` (scaled to fit the cell when it is not cell-sized) as
  // `name`, with `border` for 9-slicing; a name added before keeps its first
  // picture.
  const Sprite& Add(const std::string& name, const RgbaImage& image, SpriteBorder border = {});
  std::size_t pageCount() const { return pages_.size(); }
  std::size_t size() const { return sprites_.size(); }

 private:
  int cell_, pageSide_, perRow_;
  std::vector<TexturePtr> pages_;
  std::size_t used_ = 0;  // cells used on the last page
  std::map<std::string, Sprite> sprites_;
};

// Looks the atlas gives a picture before it is placed.
// A darker rim around the figure and a soft ground shadow under it.
void AddDepth(RgbaImage& image);
// Grey and dimmed: a thing not yet unlocked.
void MakeLocked(RgbaImage& image);
// Cracked and darkened: a thing a rival has damaged.
void MakeDamaged(RgbaImage& image);
// Build stage `stage` of `stages`: the figure grows with the stage and a row
// of pips under it counts the stages reached.
void MarkStage(RgbaImage& image, int stage, int stages);

}  // namespace engine
