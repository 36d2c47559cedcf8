#pragma once
// Pictures packed into shared atlas pages, so a screen of icons draws from
// one texture. Each picture takes one square cell; a full page opens the next.
// Cells are filled as pictures are first asked for, so a start draws only the
// pictures its first screen shows; AddLater draws them on the atlas's own
// thread meanwhile, and a page's pixels wait for them when first read.
//
//   PictureAtlas atlas(96);
//   const Sprite& coin = atlas.Add("coin", coinImage);   // coinImage: 96 x 96
//   image->sprite = coin;

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class PictureAtlas {
 public:
  explicit PictureAtlas(int cellSide = 96, int pageSide = 1024);
  // Waits for the pictures still being drawn.
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  int cellSide() const { return cell_; }
  // The sprite added as `name`, or nullptr.
  const Sprite* Find(const std::string& name) const;
  // Places `image` (scaled to fit the cell when it is not cell-sized) as
  // `name`, with `border` for 9-slicing; a name added before keeps its first
  // picture.
  const Sprite& Add(const std::string& name, const RgbaImage& image, SpriteBorder border = {});
  // The picture of `name` drawn by `draw` on the atlas's drawing thread
  // (started on first use): its cell is taken now and filled before its
  // page's pixels are next read, so no draw shows it empty. `draw` may use
  // nothing the caller's thread uses. An empty image leaves the cell clear;
  // a set `error` is handed to `failed` on the caller's thread.
  using LaterDraw = std::function<RgbaImage(std::string* error)>;
  const Sprite& AddLater(const std::string& name, LaterDraw draw, SpriteBorder border = {},
                         std::function<void(const std::string& error)> failed = {});
  // Places every picture AddLater still owes, waiting for those being drawn.
  void Settle();
  std::size_t pageCount() const { return pages_.size(); }
  std::size_t size() const { return sprites_.size(); }

 private:
  int cell_, pageSide_, perRow_;
  std::vector<TexturePtr> pages_;
  std::size_t used_ = 0;  // cells used on the last page
  std::map<std::string, Sprite> sprites_;
  struct Later;
  std::shared_ptr<Later> later_;

  // The next free cell (a new page when the last is full).
  Sprite TakeCell(SpriteBorder border);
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
