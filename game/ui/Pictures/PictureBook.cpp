/*
 * Maps a sprite key to a picture: the first rule whose pattern matches decides between a flat
 * colour, a slot plate, an SVG file and an emoji. Resolve remembers its answer per key and names
 * each drawn picture after what shapes its pixels, so keys that look the same share one atlas
 * cell. A picture not yet in the atlas goes through Place, which draws it at once or, with
 * background_ set, hands the atlas a job to draw it. The rules are parsed once, in the
 * constructor, and their order is their precedence.
 */
#include "game/ui/Pictures/PictureBook.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/app/AssetDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/PictureRaster.h"

namespace game {

namespace {

constexpr std::size_t kMaxRulesBytes = 1 << 20;
constexpr std::size_t kMaxRules = 4096;

std::optional<engine::Color> ParseColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // stoul would skip spaces, accept a sign or a 0x prefix and throw on other text, so every
  // character is checked first. Eight hex digits at most then fit into 32 bits.
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  uint32_t v = uint32_t(std::stoul(text.substr(1), nullptr, 16));
  // Six digits get an opaque alpha: "#2596BE" becomes 0x2596BEFF.
  if (text.size() == 7) v = (v << 8) | 0xFF;
  return engine::Color::FromRgba(v);
}

// Reads up to one byte more than `limit`, so a result longer than `limit` tells the caller that
// the file is too big without loading all of it. A file that cannot be opened and an empty one
// both give an empty string.
std::string ReadFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  text.resize(limit + 1);
  in.read(text.data(), std::streamsize(text.size()));
  // A short file makes read fail at its end, but gcount still tells how many bytes arrived; the
  // cut drops the zero padding after them.
  text.resize(std::size_t(in.gcount()));
  return text;
}

// The stage a build key ends in ("..._3" -> 3); 0 when none.
int TrailingNumber(const std::string& key) {
  std::size_t i = key.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(key[i - 1]))) --i;
  // "tower_12" gives 12. More than three digits count as no stage, which also keeps stoi within
  // range.
  if (i == key.size() || key.size() - i > 3) return 0;
  return std::stoi(key.substr(i));
}

std::vector<PictureBook::Rule> ParseRules(const std::string& text) {
  std::vector<PictureBook::Rule> rules;
  // The last argument turns exceptions off: a broken document comes back as discarded and leaves
  // the book without rules.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("rules") ||
      !doc["rules"].is_array()) {
    engine::Log::Warning("pictures: the rule document is not readable; keys keep plain colours");
    return rules;
  }
  for (const auto& item : doc["rules"]) {
    if (rules.size() >= kMaxRules) break;
    if (!item.is_object() || !item.contains("match") || !item["match"].is_string()) continue;
    PictureBook::Rule rule;
    rule.match = item["match"].get<std::string>();
    // A missing field and one of the wrong type both read as empty; asking for a string without
    // the type check would throw.
    auto text = [&](const char* name) {
      return item.contains(name) && item[name].is_string() ? item[name].get<std::string>()
                                                           : std::string();
    };
    rule.emoji = text("emoji");
    rule.svg = text("svg");
    // A malformed colour leaves the rule's colour unset, so a rule with nothing else to draw is
    // dropped below.
    if (!text("color").empty()) rule.color = ParseColor(text("color"));
    if (item.contains("look") && item["look"].is_array())
      for (const auto& look : item["look"]) {
        if (!look.is_string()) continue;
        const std::string l = look.get<std::string>();
        // Looks add up, and a word that is not known here changes nothing.
        rule.depth |= l == "depth";
        rule.locked |= l == "locked";
        rule.damaged |= l == "damaged";
        rule.gradient |= l == "gradient";
        rule.frame |= l == "frame";
      }
    if (item.contains("stages") && item["stages"].is_number_integer())
      rule.stages = std::clamp(item["stages"].get<int>(), 0, 9);
    // A file name only: no path leaves the pictures folder.
    if (rule.svg.find('/') != std::string::npos || rule.svg.find('\\') != std::string::npos ||
        rule.svg.find("..") != std::string::npos) {
      engine::Log::Warning("pictures: rule ", rule.match, " names an SVG outside the folder");
      // Only the file name is cleared, so an emoji or a colour in the same rule can still serve.
      rule.svg.clear();
    }
    if (rule.emoji.empty() && rule.svg.empty() && !rule.color) {
      engine::Log::Warning("pictures: rule ", rule.match, " names no picture");
      continue;
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

std::string Hex(engine::Color c) {
  // Room for '#', six digits and the terminator. Alpha is left out, so a caller to whom it matters
  // has to add it.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

engine::Color Mix(engine::Color c, engine::Color with, float by) {
  // The difference is taken as int and may be negative: 200 mixed with 0 by 0.25 gives 150. The
  // result is rounded, not cut off.
  auto m = [by](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * by)); };
  return {m(c.r, with.r), m(c.g, with.g), m(c.b, with.b), c.a};
}

// A slot's plate as an SVG of one cell: rounded, lighter at the top, a soft
// gloss along the top edge; a frame adds a dark rim and a light inner line.
// Everything that is not flat stays within the border the plate is sliced
// at, so it keeps its look at any size.
std::string SlotSvg(engine::Color color, bool frame, int side) {
  const engine::Color top = Mix(color, engine::Color::White(), 0.22f);
  const engine::Color bottom = Mix(color, engine::Color::Black(), 0.25f);
  std::ostringstream svg;
  const int r = side / 5;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << side << ' ' << side
      << "\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      << "<stop offset=\"0\" stop-color=\"" << Hex(top) << "\"/><stop offset=\"0.3\" stop-color=\""
      << Hex(color) << "\"/><stop offset=\"0.7\" stop-color=\"" << Hex(color)
      << "\"/><stop offset=\"1\" stop-color=\"" << Hex(bottom) << "\"/></linearGradient></defs>";
  // The frame's stroke is 5 wide and centred on the rectangle's edge, so it reaches 2.5 outward;
  // an inset of 3 keeps it inside the cell.
  const int inset = frame ? 3 : 1;
  svg << "<rect x=\"" << inset << "\" y=\"" << inset << "\" width=\"" << side - 2 * inset
      << "\" height=\"" << side - 2 * inset << "\" rx=\"" << r << "\" fill=\"url(#g)\"";
  if (frame)
    svg << " stroke=\"" << Hex(Mix(color, engine::Color::Black(), 0.55f))
        << "\" stroke-width=\"5\"";
  svg << "/>";
  // With a side of 90 and a frame the gloss runs from y = 7 to 25, within the 30 (a third of the
  // side) at which Resolve slices the plate.
  svg << "<rect x=\"" << inset + 5 << "\" y=\"" << inset + 4 << "\" width=\""
      << side - 2 * inset - 10 << "\" height=\"" << side / 5 << "\" rx=\"" << side / 10
      << "\" fill=\"#FFFFFF\" fill-opacity=\"0.14\"/>";
  if (frame)
    svg << "<rect x=\"" << inset + 6 << "\" y=\"" << inset + 6 << "\" width=\""
        << side - 2 * inset - 12 << "\" height=\"" << side - 2 * inset - 12 << "\" rx=\"" << r - 5
        << "\" fill=\"none\" stroke=\"" << Hex(Mix(color, engine::Color::White(), 0.5f))
        << "\" stroke-width=\"2\" stroke-opacity=\"0.8\"/>";
  svg << "</svg>";
  return svg.str();
}

std::unique_ptr<PictureBook>& SharedSlot() {
  static std::unique_ptr<PictureBook> book;
  static bool hooked = false;
  if (!hooked) {
    // The flag outlives the book: ResetShared empties the slot but not this, so a book made again
    // adds no second hook.
    hooked = true;
    engine::Registry::AddResetHook([] { PictureBook::ResetShared(); });
  }
  return book;
}

}  // namespace

// The two font sets share paths but no opened font: fonts_ serves drawing done at once,
// backgroundFonts_ the jobs given to the atlas. The paths are copied into the first and moved into
// the second, so fonts_ must stay the earlier declared member.
PictureBook::PictureBook(const std::string& rulesJson, std::string pictureFolder,
                         std::vector<std::string> emojiFontPaths, int cellSide)
    : rules_(ParseRules(rulesJson)),
      folder_(std::move(pictureFolder)),
      fonts_(std::make_shared<Fonts>(Fonts{emojiFontPaths, nullptr, false})),
      backgroundFonts_(std::make_shared<Fonts>(Fonts{std::move(emojiFontPaths), nullptr, false})),
      atlas_(cellSide) {}

PictureBook::~PictureBook() = default;

PictureBook& PictureBook::Shared() {
  auto& slot = SharedSlot();
  if (!slot) {
    const std::string folder = engine::AssetDirectory() + "/pictures";
    const std::string text = ReadFile(folder + "/pictures.json", kMaxRulesBytes);
    // This only logs. The book is made all the same, and text that does not parse gives it no
    // rules, so its keys resolve to empty pictures.
    if (text.empty() || text.size() > kMaxRulesBytes)
      engine::Log::Warning("pictures: cannot read ", folder, "/pictures.json");
    slot = std::make_unique<PictureBook>(
        text, folder,
        std::vector<std::string>{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                                 "/usr/share/fonts/noto/NotoColorEmoji.ttf"});
  }
  return *slot;
}

void PictureBook::ResetShared() {
  SharedSlot().reset();
}

engine::Color PictureBook::FallbackColour(const std::string& key) {
  static constexpr std::array<engine::Color, 8> kPalette = {{
      {239, 83, 80, 255},
      {171, 71, 188, 255},
      {92, 107, 192, 255},
      {41, 182, 246, 255},
      {38, 166, 154, 255},
      {156, 204, 101, 255},
      {255, 202, 40, 255},
      {255, 112, 67, 255},
  }};
  // A key keeps its colour throughout a run, though different keys may share one. std::hash may
  // differ between standard libraries, so the choice is not fit for saving.
  return kPalette[std::hash<std::string>{}(key) % kPalette.size()];
}

bool PictureBook::Matches(const std::string& pattern, const std::string& key) {
  // Glob with `*` only; iterative with one backtrack point.
  std::size_t p = 0, k = 0, star = std::string::npos, mark = 0;
  while (k < key.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = k;
    } else if (p < pattern.size() && pattern[p] == key[k]) {
      ++p;
      ++k;
    } else if (star != std::string::npos) {
      // The last star takes one more character and matching resumes behind it. With "a*c" and
      // "abcc" the star first takes "b", then "bc", after which the final c matches. Earlier stars
      // need no retry, as their shortest match leaves the most text for the rest.
      p = star + 1;
      k = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

const PictureBook::Rule* PictureBook::RuleFor(const std::string& key) const {
  // The first match wins, so a specific pattern has to stand before a general one in the document.
  // The result points into rules_ and is valid only while that vector is unchanged.
  for (const Rule& rule : rules_)
    if (Matches(rule.match, key)) return &rule;
  return nullptr;
}

std::optional<engine::RgbaImage> PictureBook::Draw(const Rule& rule, std::string* error,
                                                   bool damaged) {
  return DrawRule(rule, folder_, atlas_.cellSide(), *fonts_, error, damaged);
}

// Works only on its arguments, so a background job can call it without the book. The first emoji
// drawn changes `fonts`, which is why each way of drawing has its own set.
std::optional<engine::RgbaImage> PictureBook::DrawRule(const Rule& rule, const std::string& folder,
                                                       int side, Fonts& fonts, std::string* error,
                                                       bool damaged, int stage) {
  std::optional<engine::RgbaImage> image;
  if (rule.color) {
    if (!rule.gradient && !rule.frame) {
      if (error) *error = "a plain colour has no picture";
      return std::nullopt;
    }
    // The plate keeps its edge pixels: no fitting margin.
    return engine::DrawSvg(SlotSvg(*rule.color, rule.frame, side), side, error);
  }
  // An SVG takes precedence over an emoji, and one that cannot be read or drawn fails the rule
  // without falling back to the emoji.
  if (!rule.svg.empty()) {
    const std::string text = ReadFile(folder + "/" + rule.svg, engine::kMaxSvgBytes);
    if (text.empty()) {
      if (error) *error = "cannot read " + rule.svg;
      return std::nullopt;
    }
    image = engine::DrawSvg(text, side, error);
  } else if (!rule.emoji.empty()) {
    if (!fonts.tried) {
      // Set before the attempt, so a missing font is searched for and logged once per font set,
      // not for each emoji.
      fonts.tried = true;
      std::string why;
      for (const auto& path : fonts.paths)
        if ((fonts.font = engine::EmojiFont::Open(path, &why))) break;
      if (!fonts.font) engine::Log::Warning("pictures: no colour emoji font (", why, ")");
    }
    if (!fonts.font) {
      if (error) *error = "no colour emoji font";
      return std::nullopt;
    }
    image = fonts.font->Draw(rule.emoji, side, error);
  }
  if (!image) return std::nullopt;
  // Each effect works on the result of the one before it; the stage mark comes last and so lies
  // over the damaged and locked looks.
  if (rule.depth) engine::AddDepth(*image);
  if (rule.damaged || damaged) engine::MakeDamaged(*image);
  if (rule.locked) engine::MakeLocked(*image);
  if (rule.stages > 0) engine::MarkStage(*image, stage, rule.stages);
  return image;
}

const engine::Sprite* PictureBook::Place(const std::string& name, const std::string& key,
                                         const Rule& rule, bool damaged, int stage,
                                         engine::SpriteBorder border) {
  const int side = atlas_.cellSide();
  if (background_) {
    // The job holds copies and a shared pointer to the fonts, not `this`, so it does not reach
    // into the book when it runs.
    auto draw = [rule, key, folder = folder_, side, fonts = backgroundFonts_, damaged,
                 stage](std::string* error) {
      auto image = DrawRule(rule, folder, side, *fonts, error, damaged, stage);
      if (image) return std::move(*image);
      // The slot stays visible and told apart from its neighbours.
      engine::RgbaImage disc(side, side);
      // A side of 100 gives a disc of radius 40 around (50, 50); the added 0.5 measures from pixel
      // centres.
      const float r = float(side) * 0.4f, c = float(side) / 2;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          if (std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) <= r)
            disc.Set(x, y, FallbackColour(key));
      return disc;
    };
    auto failed = [key](const std::string& error) {
      engine::Log::Warning("pictures: cannot draw sprite key \"", key, "\": ", error);
    };
    // The sprite is handed out before its picture is drawn, so in this mode the result is never
    // null, and a failed drawing shows as the disc.
    return &atlas_.AddLater(name, std::move(draw), border, std::move(failed));
  }
  std::string error;
  auto image = DrawRule(rule, folder_, side, *fonts_, &error, damaged, stage);
  if (!image) {
    // `second` is true only for the key's first failure, which keeps a repeated one out of the
    // log.
    if (failed_.insert(key).second)
      engine::Log::Warning("pictures: cannot draw sprite key \"", key, "\": ", error);
    return nullptr;
  }
  return &atlas_.Add(name, *image, border);
}

std::optional<engine::RgbaImage> PictureBook::Pixels(const std::string& key) {
  const Picture picture = Resolve(key);
  // Flat colours and keys without a rule have no sprite, so they give no pixels.
  if (!picture.sprite || !picture.sprite->texture) return std::nullopt;
  const engine::RgbaImage& page = picture.sprite->texture->image();
  const engine::PixelRect r = picture.sprite->source;
  // The cell is copied out of its atlas page, so the returned image does not depend on the book.
  engine::RgbaImage cell(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) cell.Set(x, y, page.At(r.x + x, r.y + y));
  return cell;
}

bool PictureBook::CanDraw(const Rule& rule, std::string* error) {
  // Drawing a flat colour reports an error because there is no picture to make, yet the rule is
  // usable, so it is answered here.
  if (rule.color && !rule.gradient && !rule.frame) return true;
  return Draw(rule, error).has_value();
}

Picture PictureBook::Resolve(const std::string& key) {
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  Picture picture;
  // "<key>_damaged" is the damaged look of <key>'s picture, build stage kept.
  static constexpr std::string_view kDamaged = "_damaged";
  // The length test keeps a key that is just "_damaged" whole. Rules see the base only:
  // "tower_3_damaged" is matched as "tower_3" and keeps stage 3.
  const bool damaged = key.size() > kDamaged.size() && key.ends_with(kDamaged);
  const std::string base = damaged ? key.substr(0, key.size() - kDamaged.size()) : key;
  const Rule* rule = RuleFor(base);
  if (!rule) {
    if (failed_.insert(key).second)
      engine::Log::Warning("pictures: no picture for sprite key \"", key, "\"");
    // Misses are remembered too, so the rules are not searched again for this key.
    resolved_[key] = picture;
    return picture;
  }
  if (rule->color && (rule->gradient || rule->frame)) {
    picture.color = rule->color;
    picture.slot = true;
    std::ostringstream name;
    // An opaque framed plate is named like "slot|#263238255|1". The gradient flag is left out
    // because SlotSvg draws the same plate with or without it.
    name << "slot|" << Hex(*rule->color) << int(rule->color->a) << '|' << rule->frame;
    picture.sprite = atlas_.Find(name.str());
    if (!picture.sprite) {
      // A plate that cannot be drawn leaves the slot its plain colour.
      picture.sprite = Place(name.str(), key, *rule, false, 0,
                             engine::SpriteBorder::All(float(atlas_.cellSide()) / 3));
      picture.slot = picture.sprite != nullptr;
    }
  } else if (rule->color) {
    picture.color = rule->color;
  } else {
    // Kept within the rule's range: "tower_7" under a rule with 5 stages shows stage 5, and a key
    // without a number stage 0.
    const int stage = rule->stages > 0 ? std::clamp(TrailingNumber(base), 0, rule->stages) : 0;
    std::ostringstream name;
    // Whatever changes the pixels must be in this name, or different pictures would share a cell.
    // A rule with tower.svg, depth and 5 stages gives "|tower.svg|101|3/5" for "tower_3_damaged".
    name << rule->emoji << '|' << rule->svg << '|' << rule->depth << rule->locked
         << (rule->damaged || damaged) << '|' << stage << '/' << rule->stages;
    picture.sprite = atlas_.Find(name.str());
    if (!picture.sprite) picture.sprite = Place(name.str(), key, *rule, damaged, stage, {});
  }
  // A drawing that failed is stored as well, so this key is not tried again while the book lives.
  resolved_[key] = picture;
  return picture;
}

}  // namespace game
