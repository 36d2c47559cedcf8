// The picture book: its pattern rules, fallbacks for unknown keys and broken
// rules, and the shipped rules giving every sprite key the configuration and
// the game's views name a picture that draws.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/Pictures/PictureBook.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Drawing emoji depends on this font being installed. Without it the emoji rules here find no
// picture and their tests fail.
const std::vector<std::string> kFonts = {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
const std::string kFolder = std::string(GAME_ASSET_DIR) + "/pictures";

// A file that cannot be opened gives an empty string and no error. For JSON the parse that follows
// then reports the problem.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PictureBookTest, PatternsMatchWholeKeys) {
  // A star may stand for nothing, as "rent/top_*" on "rent/top_" shows, and may run across
  // slashes, as in "*PanelBgSprite". Without a star the whole key must be equal, so "pawns/Car"
  // does not cover "pawns/Car_locked". "aXbYbZ" fails because nothing is left for the final c.
  const struct {
    const char* pattern;
    const char* key;
    bool matches;
  } cases[] = {
      {"pawns/Car", "pawns/Car", true},
      {"pawns/Car", "pawns/Car_locked", false},
      {"pawns/*_locked", "pawns/Car_locked", true},
      {"pawns/*_locked", "pawns/Car", false},
      {"build/*/Azadi_*", "build/Tehran/Azadi_Tower_3", true},
      {"*PanelBgSprite", "tournament/X/TournamentPanelBgSprite", true},
      {"rent/top_*", "rent/top_", true},
      {"*", "", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureBook::Matches(c.pattern, c.key), c.matches) << c.pattern << " / " << c.key;
}

class PictureBookLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = std::make_shared<engine::RingSink>();
    engine::Log::AddSink(log_);
  }
  // The sink is registered globally, so it is taken out again to keep it from collecting the
  // messages of later tests.
  void TearDown() override { engine::Log::RemoveSink(log_); }
  int Count(const std::string& fragment) const {
    int n = 0;
    // Each record containing the fragment adds one, however often the fragment occurs in it. A
    // fragment shared by two kinds of message counts both.
    for (const auto& r : log_->Records()) n += r.message.find(fragment) != std::string::npos;
    return n;
  }
  std::shared_ptr<engine::RingSink> log_;
};

TEST_F(PictureBookLogTest, FirstRuleWinsAndUnknownKeysAreLoggedOnce) {
  PictureBook book(R"({"rules": [
      {"match": "pawns/Car_locked", "emoji": "🚗", "look": ["locked"]},
      {"match": "pawns/*", "emoji": "🚗", "look": ["depth"]},
      {"match": "*_bg", "color": "#102030"},
      {"match": "bad/path", "svg": "../../etc/passwd"},
      {"match": "no/picture"}]})",
                   kFolder, kFonts);
  const Picture locked = book.Resolve("pawns/Car_locked");
  const Picture car = book.Resolve("pawns/Car");
  ASSERT_TRUE(locked.sprite && car.sprite);
  EXPECT_NE(locked.sprite, car.sprite) << "the locked look is a picture of its own";
  EXPECT_EQ(locked.sprite->texture, car.sprite->texture) << "one atlas page";
  EXPECT_EQ(book.Resolve("pawns/Car").sprite, car.sprite) << "drawn once";
  const Picture bg = book.Resolve("offers/gold_bg");
  EXPECT_FALSE(bg.sprite);
  ASSERT_TRUE(bg.color);
  // The hex digits are read in pairs as red, green and blue, and the colour is fully opaque as no
  // alpha is given.
  EXPECT_EQ(*bg.color, (engine::Color{0x10, 0x20, 0x30, 255}));

  EXPECT_FALSE(book.Resolve("nothing/here").Found());
  // Asked twice on purpose, as the count below must still be 1.
  EXPECT_FALSE(book.Resolve("nothing/here").Found());
  EXPECT_EQ(Count("no picture for sprite key \"nothing/here\""), 1);
  // An SVG path leaving the folder is refused; a rule naming nothing is dropped.
  EXPECT_EQ(Count("names an SVG outside the folder"), 1);
  EXPECT_EQ(Count("no/picture names no picture"), 1);
  // A refused or dropped rule leaves its key unknown, just like a key that no rule names.
  EXPECT_FALSE(book.Resolve("bad/path").Found());
  EXPECT_FALSE(book.Resolve("no/picture").Found());
}

TEST_F(PictureBookLogTest, BrokenRulesOrFontLeaveKeysOnTheirFallback) {
  // An unreadable document must not stop construction. The book simply has no rules, and lookups
  // find nothing.
  PictureBook broken("{not json", kFolder, kFonts);
  EXPECT_TRUE(broken.rules().empty());
  EXPECT_GE(Count("rule document is not readable"), 1);
  EXPECT_FALSE(broken.Resolve("pawns/Car").Found());

  // The rule matches any key, so the failed lookups below are due to the font and not to a missing
  // rule.
  PictureBook noFont(R"({"rules": [{"match": "*", "emoji": "🚗"}]})", kFolder,
                     {"/nonexistent/emoji.ttf"});
  EXPECT_FALSE(noFont.Resolve("pawns/Car").Found());
  EXPECT_EQ(Count("no colour emoji font"), 2);  // the font once, the key once
  EXPECT_FALSE(noFont.Resolve("pawns/Dog").Found());
  // The opening bracket narrows the count to the message about the font itself, so the one logged
  // for "pawns/Dog" does not add to it.
  EXPECT_EQ(Count("no colour emoji font ("), 1) << "the font is looked for once";
}

TEST_F(PictureBookLogTest, SlotsAreDrawnPlatesOrKeepTheirPlainColour) {
  PictureBook book(R"({"rules": [
      {"match": "a/plain", "color": "#3060A0"},
      {"match": "a/plate", "color": "#3060A0", "look": ["gradient"]},
      {"match": "a/frame", "color": "#3060A0", "look": ["frame"]}]})",
                   kFolder, kFonts);
  // A colour without a look needs no drawing: there is no sprite and no slot, and the caller fills
  // with the colour itself.
  const Picture plain = book.Resolve("a/plain");
  EXPECT_FALSE(plain.sprite);
  EXPECT_FALSE(plain.slot);
  const Picture plate = book.Resolve("a/plate");
  const Picture frame = book.Resolve("a/frame");
  for (const Picture* p : {&plate, &frame}) {
    // Ends the test before the pointers and the optional colour are dereferenced.
    ASSERT_TRUE(p->sprite && p->slot && p->color);
    EXPECT_EQ(*p->color, (engine::Color{0x30, 0x60, 0xA0, 255})) << "the colour is still told";
    EXPECT_GT(p->sprite->border.left, 0) << "sliced: its corners keep their size";
  }
  EXPECT_NE(plate.sprite, frame.sprite);
  EXPECT_EQ(book.Resolve("a/plate").sprite, plate.sprite) << "drawn once";
  const engine::RgbaImage cell = *book.Pixels("a/plate");
  const int mid = cell.width / 2;
  // Samples the middle column near the top and near the bottom. The summed channels must differ by
  // more than 60, so a barely visible gradient would fail.
  const engine::Color top = cell.At(mid, cell.height / 10), bottom = cell.At(mid, cell.height - 5);
  EXPECT_GT(top.r + top.g + top.b, bottom.r + bottom.g + bottom.b + 60) << "lit from above";
  EXPECT_EQ(cell.At(0, 0).a, 0) << "rounded corners";
  EXPECT_EQ(cell.At(mid, cell.height / 2).a, 255);
  // The frame's rim is darker than the plate's edge at the same place.
  const engine::RgbaImage framed = *book.Pixels("a/frame");
  // Row 4 lies in the frame's rim. Its summed channels must be more than 100 below those of the
  // plain plate at the same spot.
  const engine::Color rim = framed.At(mid, 4), edge = cell.At(mid, 4);
  EXPECT_LT(rim.r + rim.g + rim.b + 100, edge.r + edge.g + edge.b);
}

class SpriteKeyTest : public testsupport::EngineFixture {};

TEST_F(SpriteKeyTest, ImagesShowThePictureOrAVisibleFallback) {
  auto* go = engine().CreateGameObject("Picture");
  auto* image = go->AddComponent<engine::ui::Image>();
  // An odd tint set beforehand shows that a found picture resets the colour to white, as the
  // sprite would otherwise be drawn tinted.
  image->color = engine::Color{1, 2, 3, 255};
  SetSpriteKey(image, "pawns/Car");
  EXPECT_EQ(SpriteKeyOf(image), "pawns/Car");
  ASSERT_TRUE(image->sprite);
  EXPECT_FALSE(image->sprite->source.Empty()) << "a cell of the atlas";
  EXPECT_TRUE(image->preserveAspect);
  EXPECT_EQ(image->color, engine::Color::White());

  auto* other = go->AddComponent<engine::ui::Image>();
  SetSpriteKey(other, "someone/new_screen_key");
  EXPECT_EQ(SpriteKeyOf(other), "someone/new_screen_key");
  EXPECT_FALSE(other->sprite);
  EXPECT_EQ(other->color->a, 255) << "an unknown key stays visible";

  // A background slot shows its plate stretched over the slot, sliced.
  auto* plate = go->AddComponent<engine::ui::Image>();
  EXPECT_TRUE(SetSpriteKey(plate, "offers/mix_gold_bg"));
  ASSERT_TRUE(plate->sprite);
  EXPECT_EQ(plate->type, engine::SpriteMode::Sliced);
  EXPECT_FALSE(plate->preserveAspect);
  EXPECT_EQ(plate->color, engine::Color::White());
  auto* bar = go->AddComponent<engine::ui::Image>();
  // Set before the key, since the point is that SetSpriteKey leaves this mode alone and does not
  // switch to Sliced or the like.
  bar->type = engine::SpriteMode::Filled;
  SetSpriteKey(bar, "x/IconFillBarSprite");
  EXPECT_EQ(bar->type, engine::SpriteMode::Filled) << "a fill bar keeps filling";
  EXPECT_TRUE(LogContains("no picture for sprite key \"someone/new_screen_key\""));
}

// Every string the shipped configuration keeps in a picture field.
void CollectKeys(const nlohmann::json& node, const std::string& field, std::set<std::string>& out) {
  // The field name only has to contain one of these words, in either case, so "sprite" and
  // "rewardIcon" both count.
  static const std::regex kPictureField("sprite|icon|image|picture|avatar", std::regex::icase);
  if (node.is_object()) {
    // Each object member passes on its own name, replacing the one from above. A string under
    // "icon" is taken, but one under "name" inside an "icon" object is not.
    for (auto it = node.begin(); it != node.end(); ++it) CollectKeys(*it, it.key(), out);
  } else if (node.is_array()) {
    // Array items keep the name of the field holding the array, so each string in an "icons" list
    // is collected.
    for (const auto& item : node) CollectKeys(item, field, out);
  } else if (node.is_string() && std::regex_search(field, kPictureField)) {
    const std::string value = node.get<std::string>();
    if (!value.empty()) out.insert(value);
  }
}

// The keys the game's sources name as literals ("rent/multiplier_max").
void CollectSourceKeys(std::set<std::string>& out) {
  // The literal must start with lowercase letters or underscores and a slash, and may hold no dot,
  // which leaves out include paths such as "engine/scene/GameObject.h". The tail may be cut short,
  // so a prefix like "rent/top_" that code completes later is collected too and needs a rule of
  // its own.
  static const std::regex kLiteral("\"([a-z_]+/[A-Za-z0-9_/]*)\"");
  // Media types have the same shape as a key and have to be left out by name.
  static const std::set<std::string> kNotPictures = {"image/png", "application/json", "image/jpeg",
                                                     "text/plain"};
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    const std::string text = Read(entry.path());
    // Only files that show sprite keys.
    if (text.find("SpriteKey") == std::string::npos && text.find("Sprite") == std::string::npos)
      continue;
    for (std::sregex_iterator it(text.begin(), text.end(), kLiteral), end; it != end; ++it) {
      const std::string key = (*it)[1];
      if (!kNotPictures.count(key) && key.find("//") == std::string::npos) out.insert(key);
    }
  }
}

TEST(ShippedPicturesTest, EverySpriteKeyResolvesToAPicture) {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(configtest::ShippedConfigDir())) {
    if (entry.path().extension() != ".json") continue;
    // Exceptions are turned off, so a broken file comes back as a discarded value and the
    // assertion can name the file.
    const auto doc = nlohmann::json::parse(Read(entry.path()), nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    CollectKeys(doc, "", keys);
  }
  const std::size_t fromConfig = keys.size();
  // Lower bounds guard against an empty success: if the field pattern or the folder stopped
  // matching, there would be few keys left to fail on.
  EXPECT_GT(fromConfig, 500u);
  CollectSourceKeys(keys);
  // Both collectors fill one set, so only keys absent from the configuration add to its size. More
  // than 40 such keys must come from the sources.
  EXPECT_GT(keys.size(), fromConfig + 40);

  PictureBook book(Read(kFolder + "/pictures.json"), kFolder, kFonts);
  ASSERT_GT(book.rules().size(), 100u);
  // Keys are gathered and not reported one by one, so a broken rule gives a single message with
  // the count and the first key.
  std::vector<std::string> missing;
  for (const auto& key : keys)
    if (!book.Resolve(key).Found()) missing.push_back(key);
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a picture, first: "
                               << (missing.empty() ? "" : missing.front());
  // Every rule draws, including the ones only some screens reach.
  for (const auto& rule : book.rules()) {
    std::string error;
    EXPECT_TRUE(book.CanDraw(rule, &error)) << rule.match << ": " << error;
  }
  // Every picture at once, each album card its own: still a handful of pages.
  EXPECT_LE(book.atlas().pageCount(), 6u) << "few textures for every picture";
}

TEST(ShippedPicturesTest, DamagedStagesLookDamagedAndApartFromEveryOtherStage) {
  PictureBook book(Read(kFolder + "/pictures.json"), kFolder, kFonts);
  // For each landmark the two inner loops give ten keys, for example "build/Tehran/Milad_Tower_1"
  // followed by "build/Tehran/Milad_Tower_1_damaged".
  for (const std::string landmark : {"build/Tehran/Milad_Tower_", "build/Kish/Greek_Ship_"}) {
    std::vector<std::pair<std::string, engine::RgbaImage>> looks;
    for (int stage = 1; stage <= 5; ++stage)
      for (const std::string suffix : {"", "_damaged"}) {
        const std::string key = landmark + std::to_string(stage) + suffix;
        const Picture picture = book.Resolve(key);
        ASSERT_TRUE(picture.sprite) << key;
        looks.emplace_back(key, *book.Pixels(key));
      }
    // Compares each pair once, 45 per landmark. More than 150 pixels must differ, so near copies
    // fail as well as identical pictures.
    for (std::size_t i = 0; i < looks.size(); ++i)
      for (std::size_t j = i + 1; j < looks.size(); ++j)
        EXPECT_GT(engine::CompareImages(looks[i].second, looks[j].second, 20).differingPixels, 150)
            << looks[i].first << " and " << looks[j].first;
    // Damaged is darker than the same stage whole.
    auto brightness = [](const engine::RgbaImage& image) {
      long sum = 0;
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
          const engine::Color c = image.At(x, y);
          // Mostly transparent pixels are left out. This is a sum and not an average, so a picture
          // covering less area also scores lower.
          if (c.a > 128) sum += c.r + c.g + c.b;
        }
      return sum;
    };
    // Whole and damaged alternate in the list, so i is a whole stage and i + 1 the same stage
    // damaged. Changing the order of the loops above would break this pairing.
    for (std::size_t i = 0; i < looks.size(); i += 2)
      EXPECT_LT(brightness(looks[i + 1].second), brightness(looks[i].second)) << looks[i].first;
  }
  // A damaged key whose base has no picture stays unknown.
  EXPECT_FALSE(book.Resolve("nothing/here_damaged").Found());
}

TEST(ShippedPicturesTest, EachAlbumCardHasAPictureOfItsOwnWithinItsSet) {
  PictureBook book(Read(kFolder + "/pictures.json"), kFolder, kFonts);
  const auto doc = nlohmann::json::parse(Read(configtest::ShippedConfigDir() / "albumDataSO.json"),
                                         nullptr, false);
  // The const lookup of "albums" below requires the member to exist, so its absence has to end the
  // test here.
  ASSERT_TRUE(doc.is_object() && doc.contains("albums"));
  int sets = 0;
  for (const auto& album : doc["albums"])
    for (const auto& set : album["sets"]) {
      ++sets;
      // Starts afresh for each set: two cards of one set may not share a sprite, while cards of
      // different sets may.
      std::map<const engine::Sprite*, std::string> seen;
      for (const auto& card : set["cards"]) {
        const std::string key = card["sprite"].get<std::string>();
        const Picture picture = book.Resolve(key);
        ASSERT_TRUE(picture.sprite) << key;
        // When the sprite is already present, emplace inserts nothing and returns the earlier
        // entry, so the message can name both cards.
        const auto [it, fresh] = seen.emplace(picture.sprite, key);
        EXPECT_TRUE(fresh) << key << " shows the picture of " << it->second;
        EXPECT_EQ(book.Resolve(key).sprite, picture.sprite) << "the same card, the same picture";
      }
      // The map is keyed by sprite, so this asks for six different pictures and not merely six
      // cards.
      EXPECT_GE(seen.size(), 6u);
    }
  // Makes sure the loops above really ran over a good number of sets.
  EXPECT_GE(sets, 12);
}

}  // namespace
}  // namespace game
