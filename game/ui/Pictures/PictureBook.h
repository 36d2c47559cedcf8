#pragma once
// The pictures behind the sprite keys. A rule list (assets/pictures/
// pictures.json) maps each key, or a family of keys by `*` patterns, to a
// colour emoji of the emoji font or an SVG of assets/pictures, with looks
// (depth, locked, damaged, build stage); background and frame slots map to a
// colour, drawn as a gradient plate or a framed one where the rule says so. A key ending in
// "_damaged" shows its base key's picture with the damaged look. Pictures are drawn into one atlas
// the first time a key asks for them. A key no rule names is answered with nothing and logged once.
//
//   const Picture p = PictureBook::Shared().Resolve("pawns/Car");
//   if (p.sprite) image->sprite = *p.sprite;

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/image/Color.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/Sprite.h"

namespace engine {
class EmojiFont;
}

namespace game {

struct Picture {
  const engine::Sprite* sprite = nullptr;  // a picture of the atlas
  std::optional<engine::Color> color;      // a background or frame slot's colour
  bool slot = false;  // `sprite` is the slot's drawn plate, 9-sliced over any size
  bool Found() const { return sprite != nullptr || color.has_value(); }
};

class PictureBook {
 public:
  struct Rule {
    std::string match;  // the key, `*` matching any run of characters
    std::string emoji;  // UTF-8, or
    std::string svg;    // a file of the pictures folder, or
    std::optional<engine::Color> color;
    bool depth = false, locked = false, damaged = false;
    // For a colour: a plate drawn in it, a gradient lit from above, or that
    // with a raised rim for a frame slot.
    bool gradient = false, frame = false;
    int stages = 0;  // > 0: the key ends in its stage number (1..stages)
  };

  // `rulesJson`: the rule document; `pictureFolder`: where its SVGs are;
  // `emojiFontPaths`: the first that opens is used.
  PictureBook(const std::string& rulesJson, std::string pictureFolder,
              std::vector<std::string> emojiFontPaths, int cellSide = 96);
  ~PictureBook();

  // The book of the shipped assets, made on first use; the registry reset
  // drops it.
  static PictureBook& Shared();
  static void ResetShared();

  Picture Resolve(const std::string& key);
  // The pixels of the key's picture (a copy of its atlas cell); nothing when
  // the key has no picture.
  std::optional<engine::RgbaImage> Pixels(const std::string& key);
  // The rule that names `key`, or nullptr.
  const Rule* RuleFor(const std::string& key) const;
  // False with `error` set when the rule's picture cannot be drawn.
  bool CanDraw(const Rule& rule, std::string* error);

  // From now on pictures are drawn on the atlas's own thread while the
  // caller goes on (a picture that cannot be drawn then shows a disc of its
  // key's colour); the process's book does, so a start does not wait for
  // them. A page's pixels wait for its pictures when first read.
  void DrawInBackground(bool on) { background_ = on; }

  const std::vector<Rule>& rules() const { return rules_; }
  const engine::PictureAtlas& atlas() const { return atlas_; }
  static bool Matches(const std::string& pattern, const std::string& key);
  // A colour of the key's own, for a slot whose picture is missing.
  static engine::Color FallbackColour(const std::string& key);

 private:
  // The emoji font of one thread, opened when a picture first needs it.
  struct Fonts {
    std::vector<std::string> paths;
    std::unique_ptr<engine::EmojiFont> font;
    bool tried = false;
  };
  // `rule`'s picture (the stage's marks when `stage` > 0) in cells of `side`.
  static std::optional<engine::RgbaImage> DrawRule(const Rule& rule, const std::string& folder,
                                                   int side, Fonts& fonts, std::string* error,
                                                   bool damaged, int stage = 0);
  std::optional<engine::RgbaImage> Draw(const Rule& rule, std::string* error, bool damaged = false);
  // The picture `name` in the atlas: drawn now, or on the atlas's thread.
  const engine::Sprite* Place(const std::string& name, const std::string& key, const Rule& rule,
                              bool damaged, int stage, engine::SpriteBorder border);

  std::vector<Rule> rules_;
  std::string folder_;
  std::shared_ptr<Fonts> fonts_;            // this thread's
  std::shared_ptr<Fonts> backgroundFonts_;  // the atlas thread's
  bool background_ = false;
  std::map<std::string, Picture> resolved_;
  std::set<std::string> failed_;  // logged once
  engine::PictureAtlas atlas_;    // last: it waits for its thread's draws
};

}  // namespace game
