// Broken configuration files: each fails the whole load with the file and the
// JSON path of the fault, and an unknown member only warns.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigValidation.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::config::LoadConfigAssets;
using nlohmann::json;

// Breaks configuration on purpose and checks the exact error that comes back. The file-based tests
// work on a temporary copy of the shipped folder: Edit or Rewrite changes one file, LoadOneError
// or LoadError reads it back, and TearDown restores the text kept in original_. BrokenShape runs
// one test per row of kShapeCases, each with a single fault inside one file. ConfigValidation
// needs no files; it breaks copies of the loaded assets in memory, mostly where one table must
// agree with another. The last test covers what is tolerated, a member no reader knows.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary on both the read and the write, so the restored file has the same bytes as before.
// Truncating matters when the new text is shorter than the old, as leftovers would spoil the JSON.
void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// A copy of the shipped folder, made once; each case edits one file and puts
// it back afterwards.
class BrokenConfig : public ::testing::Test {
 protected:
  // Runs once per suite. BrokenConfig and BrokenShape share the one static dir_, which works
  // because suites run one after another and each drops its copy before the next makes its own.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<testsupport::TempDir>("config-broken");
    fs::copy(configtest::ShippedConfigDir(), dir_->path(), fs::copy_options::recursive);
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // Restores a single file, so a test may change one file and change it once. A test that edited
  // nothing has edited_ empty and skips the write.
  void TearDown() override {
    if (edited_) WriteText(Path(*edited_), original_);
  }

  static fs::path Path(const std::string& field) { return dir_->path() / (field + ".json"); }

  // Replaces the file's text, remembering the original.
  void Rewrite(const std::string& field, const std::string& text) {
    // Must be read before the write below. A second call in the same test would keep the already
    // broken text as the original and carry it into later tests.
    original_ = ReadText(Path(field));
    edited_ = field;
    WriteText(Path(field), text);
  }

  // Edits the file's JSON at `pointer`: a value replaces it, nothing removes it.
  void Edit(const std::string& field, const std::string& pointer, std::optional<json> value) {
    // Pointer parts count from 0, so /cityRentDatas/1 is the second row. Edit parses the file as
    // it is on disk and ends in Rewrite, so the one-change rule holds for it too.
    json doc = json::parse(ReadText(Path(field)));
    const json::json_pointer at(pointer);
    if (value) {
      // An empty pointer names the whole document, which is how the metrixSlugSO case swaps the
      // root object for an array.
      doc[at] = *value;
    } else {
      // Removal goes through the parent, as a value cannot erase itself. The pointer must
      // therefore have a last part; an empty one serves for replacing but not for removing.
      json& parent = doc[at.parent_pointer()];
      // An array needs the last part as a number and an object needs it as a key. Erasing from an
      // array moves the later elements up, leaving no gap behind.
      if (parent.is_array())
        parent.erase(std::stoul(at.back()));
      else
        parent.erase(at.back());
    }
    // The dump lays the file out afresh, so TearDown puts back the original text rather than a
    // parsed copy of it.
    const std::string text = doc.dump(2);
    Rewrite(field, text);
  }

  // Loads only the asset stored in `field`, as the full load would.
  static game::config::ConfigError LoadOneError(const std::string& field) {
    std::optional<game::config::ConfigError> error;
    bool found = false;
    game::config::ConfigAssets assets;
    game::config::VisitConfigAssets(assets, [&](std::string_view name, auto& asset) {
      // LoadConfigAsset needs the asset's type at compile time, while a case has just a name.
      // Visiting the fields and stopping at the matching one turns the name into the type of
      // `asset`.
      if (name != field) return;
      found = true;
      auto result = game::config::LoadConfigAsset<std::decay_t<decltype(asset)>>(Path(field));
      if (!result.ok()) error = result.error();
    });
    // Catches a misspelled field in a case, which would otherwise look like a file that loaded
    // without an error.
    EXPECT_TRUE(found) << field;
    EXPECT_TRUE(error.has_value()) << "the broken file loaded";
    // The EXPECT above does not end the function, so an empty error is returned when the file
    // loads, and the caller's comparisons then fail without reading an empty optional.
    return error.value_or(game::config::ConfigError{});
  }

  static game::config::ConfigError LoadError() {
    auto result = LoadConfigAssets(dir_->path());
    EXPECT_FALSE(result.ok()) << "the broken folder loaded";
    // result.error() is read only when the load failed; after an unexpected success the caller
    // gets an empty error to compare.
    return result.ok() ? game::config::ConfigError{} : result.error();
  }

  static inline std::unique_ptr<testsupport::TempDir> dir_;
  // Doubles as the flag that there is something to restore. MissingFileNamesTheFile sets it by
  // hand, since it deletes a file instead of rewriting it.
  std::optional<std::string> edited_;
  std::string original_;
};

// One fault and the error it must give. `pointer` and `path` name places in two notations, both
// counting from 0: /cityHeistData/3/BankHeist is reported as $.cityHeistData[3].BankHeist.
struct BrokenCase {
  const char* name;
  const char* field;    // file without .json
  const char* pointer;  // JSON pointer of the edit
  // Empty means remove the member, which differs from holding a JSON null, which would be written
  // into the file.
  std::optional<json> value;
  const char* path;  // expected JSON path of the error
  // Compared in full, not searched for, so any change of wording in the loader has to be made here
  // as well.
  std::string message;
};

// GoogleTest finds this overload by the argument's type and uses it in failure output, which then
// shows the case's name instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

// The unknown-name error lists every accepted name in order, so a new pawn type has to be added
// here too. Both lists must stand above kShapeCases: objects in one file are initialized from top
// to bottom, and the table builds its messages from them.
const std::string kPawnTypes =
    "Hat, WheelBarrow, Train, Iron, Car, Cannon, Gramophone, SewingMachine, Dog, Duck, TeaPot, "
    "Penguin, GrandoraStatue, GrandoraBust, Thimble, None";
const std::string kRewardKinds =
    "CashReward, DiceReward, PowerUpReward, AlbumReward, PawnReward, LiveOpsReward";

// Each row has one fault, so the expected path is never in doubt. A removed member is reported at
// the place where it should have been, and a bad element at its own index rather than at its
// array. Several values sit just past a limit: hour 24 after 23, and multiplier 0 below 1. The
// reward 3000000000 is larger than 2147483647, the most a signed 32-bit integer holds.
const BrokenCase kShapeCases[] = {
    {"missing field", "heistDataSO", "/cityHeistData/3/BankHeist", std::nullopt,
     "$.cityHeistData[3].BankHeist", "missing field"},
    {"missing top-level field", "levelUpDataSO", "/firstTimeRentText", std::nullopt,
     "$.firstTimeRentText", "missing field"},
    {"text where an array belongs", "buildingsDataSO",
     "/citiesBuildingData/2/buildings/1/upgradeCost", json("cheap"),
     "$.citiesBuildingData[2].buildings[1].upgradeCost", "expected array of integers"},
    {"fraction inside an integer array", "buildingsDataSO",
     "/citiesBuildingData/2/buildings/1/upgradeCost/3", json(1.5),
     "$.citiesBuildingData[2].buildings[1].upgradeCost[3]", "expected integer"},
    {"number where a record belongs", "rentData", "/cityRentDatas/4", json(12),
     "$.cityRentDatas[4]", "expected object"},
    {"array of records given a record", "shutdownDataSO", "/LandmarkScenarios",
     json::object({{"TotalLandmarkCount", 1}}), "$.LandmarkScenarios", "expected array of objects"},
    {"unknown enum name", "pawnDataSO", "/pawnTheme/4/pawnType", json("Bicycle"),
     "$.pawnTheme[4].pawnType",
     "unknown PawnType \"Bicycle\" (expected one of " + kPawnTypes + ")"},
    {"enum given as its number", "pawnDataSO", "/pawnTheme/4/pawnType", json(4),
     "$.pawnTheme[4].pawnType", "expected PawnType name"},
    {"unknown nested enum name in an array", "timelessImmediateDataSO",
     "/dicePackages/1/diceMultis/0", json("Four"), "$.dicePackages[1].diceMultis[0]",
     "unknown DiceMulti \"Four\" (expected one of One, Two, Three, Five, Ten, Twenty, Fifty, "
     "OneHundred, TwoHundred, FiveHundred, OneThousand)"},
    {"unknown reward kind", "dailyRewardDataSO", "/DailyRewardData/0/DaysData/2/rewards/1/kind",
     json("GemReward"), "$.DailyRewardData[0].DaysData[2].rewards[1].kind",
     "unknown reward kind \"GemReward\" (expected one of " + kRewardKinds + ")"},
    {"reward without its kind", "dailyRewardDataSO", "/DailyRewardData/0/DaysData/1/rewards/0/kind",
     std::nullopt, "$.DailyRewardData[0].DaysData[1].rewards[0].kind", "missing field"},
    {"reward missing a field of its kind", "dailyRewardDataSO",
     "/DailyRewardData/0/DaysData/0/rewards/0/cashPercentage", std::nullopt,
     "$.DailyRewardData[0].DaysData[0].rewards[0].cashPercentage", "missing field"},
    {"text inside a reward list", "boardRushDataSO", "/CitiesData/5/rewards/1", json("dice"),
     "$.CitiesData[5].rewards[1]", "expected reward object or null"},
    {"reward field of the wrong enum", "colorWheelDataSO",
     "/cashItems/2/cashReward/cashRelatedStore", json("Seventh"),
     "$.cashItems[2].cashReward.cashRelatedStore",
     "unknown StoreCashPackage \"Seventh\" (expected one of First, Second, Third, Fourth, Fifth, "
     "Sixth)"},
    {"integer beyond 32 bits", "shutdownDataSO", "/cityShutdownDatas/0/shutdownReward",
     json(3000000000LL), "$.cityShutdownDatas[0].shutdownReward",
     "integer out of range of 32-bit integer"},
    {"negative unsigned amount", "shopDataSO", "/cityShopDatas/1/shopMoneyItems/0/count", json(-5),
     "$.cityShopDatas[1].shopMoneyItems[0].count", "expected non-negative integer"},
    {"number where a flag belongs", "botData", "/cityBotDatas/0/isActive", json(0),
     "$.cityBotDatas[0].isActive", "expected boolean"},
    {"text where a number belongs", "railroadTileDataSO", "/cityRailroadTileDatas/0/shutDownChance",
     json("half"), "$.cityRailroadTileDatas[0].shutDownChance", "expected number"},
    {"number where text belongs", "citiesMapSO", "/cityMapDatas/0/cityName", json(7),
     "$.cityMapDatas[0].cityName", "expected string"},
    {"offset without y", "tutorialDataSO", "/TutorialData/0/StepsData/3/BoxOffset/y", std::nullopt,
     "$.TutorialData[0].StepsData[3].BoxOffset.y", "missing field"},
    {"hour outside the day", "EventCalendarDataSO", "/resetTime/hour", json(24), "$.resetTime.hour",
     "expected hour in 0..23"},
    {"free multiplier step", "gameMultiplierDataSO", "/multiplierState/0/maxMultiplier", json(0),
     "$.multiplierState[0].maxMultiplier", "expected a multiplier of at least 1"},
    {"negative multiplier step", "highRollerMultiplierDataSO", "/multiplierState/1/maxMultiplier",
     json(-3), "$.multiplierState[1].maxMultiplier", "expected a multiplier of at least 1"},
    {"root is not an object", "metrixSlugSO", "", json::array(), "$", "expected object"},
};

// Joins the shared folder and the restore step with the parameter, so every row starts from an
// unbroken copy.
class BrokenShape : public BrokenConfig, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenShape, FailsWithFileAndPath) {
  const BrokenCase& c = GetParam();
  Edit(c.field, c.pointer, c.value);
  // Loads the edited file alone, which keeps the cross-table checks and the other files out of the
  // result.
  const auto error = LoadOneError(c.field);
  EXPECT_EQ(error.file, Path(c.field).string());
  EXPECT_EQ(error.path, c.path);
  EXPECT_EQ(error.message, c.message);
  // Pins the joined form as well: file, path and message with a colon and a space between them.
  EXPECT_EQ(error.ToString(), Path(c.field).string() + ": " + c.path + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) {
                           // GoogleTest accepts letters, digits and underscores in these names, so
                           // each other character becomes an underscore: "missing top-level field"
                           // gives missing_top_level_field. Two case names must not differ in
                           // punctuation alone, since the results have to be unique.
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST_F(BrokenConfig, FirstErrorInReadingOrderWins) {
  // Both faults go in through one Rewrite; two calls of Edit would lose the original text.
  json doc = json::parse(ReadText(Path("heistDataSO")));
  doc["cityHeistData"][1]["BankHeist"][0]["BaseHeistAmount"] = "a lot";
  // This fault is of another kind and five rows later, so the expected path shows that position
  // decides, not the sort of fault.
  doc["cityHeistData"][6].erase("cityName");
  Rewrite("heistDataSO", doc.dump(2));
  EXPECT_EQ(LoadError().path, "$.cityHeistData[1].BankHeist[0].BaseHeistAmount");
}

TEST_F(BrokenConfig, NotJsonNamesTheFile) {
  // The comma before the closing brace breaks the syntax, so the text fails before any field can
  // be looked at.
  Rewrite("rivalsDataSO", "{\"rivalInfos\": [ {\"persianName\": \"x\", }");
  const auto error = LoadError();
  EXPECT_EQ(error.file, Path("rivalsDataSO").string());
  // Nothing was parsed, so there is no place inside the document to name.
  EXPECT_EQ(error.path, "");
  // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
  // message is the JSON library's wording and is left open.
  EXPECT_EQ(error.message.rfind("invalid JSON: parse error at line 1", 0), 0u) << error.message;
}

TEST_F(BrokenConfig, MissingFileNamesTheFile) {
  // Saved by hand because Rewrite would write the file again. With both members set, TearDown
  // creates the deleted file anew.
  original_ = ReadText(Path("powerupDataSO"));
  edited_ = "powerupDataSO";
  fs::remove(Path("powerupDataSO"));
  const auto error = LoadError();
  // With no path the text has two parts, file and message, without an empty place between them.
  EXPECT_EQ(error.ToString(), Path("powerupDataSO").string() + ": cannot read the file");
}

TEST_F(BrokenConfig, TheFullLoadStopsAtTheBrokenFile) {
  // A fault like those of kShapeCases, sent through the load of the whole folder to show that the
  // file's own error comes out unchanged.
  Edit("pawnDataSO", "/pawnTheme/2/persianName", json(false));
  EXPECT_EQ(LoadError().ToString(),
            Path("pawnDataSO").string() + ": $.pawnTheme[2].persianName: expected string");
}

TEST_F(BrokenConfig, TheFullLoadChecksTablesAgainstEachOther) {
  // The rows left behind are all well formed, so the file alone would load; the fault shows only
  // against the city map.
  Edit("rentData", "/cityRentDatas/1", std::nullopt);
  // Counted from the shipped assets, so adding a city to the configuration does not change this
  // test.
  const std::size_t cities = configtest::ShippedAssets().citiesMapSO.cityMapDatas.size();
  EXPECT_EQ(LoadError().ToString(),
            Path("rentData").string() + ": $.cityRentDatas: expected " + std::to_string(cities) +
                " entries (one per city of citiesMapSO), found " + std::to_string(cities - 1));
}

// The bots the shipped triggers add, all of them and the requests alone.
std::size_t RequestedBots(const game::config::ConfigAssets& a) {
  std::size_t n = 0;
  for (const auto& t : a.botFriendDataSO.botFriendRequests) n += std::size_t(t.friendCount);
  return n;
}
std::size_t BotsTriggered(const game::config::ConfigAssets& a) {
  std::size_t n = RequestedBots(a);
  // Starts from the requests and adds the suggestions. The overflow case below replaces just the
  // request part and needs both sums for its message.
  for (const auto& t : a.botFriendDataSO.botFriendSuggestions) n += std::size_t(t.friendCount);
  return n;
}

// Each case breaks one rule in memory and names the file, path and message expected. Counts that
// follow the configuration are worked out from the shipped assets, while the written-out ones,
// such as 87 sounds, must be changed along with the data or the enum.
TEST(ConfigValidation, TablesThatDisagreeAreErrors) {
  using game::config::ConfigAssets;
  const ConfigAssets& shipped = configtest::ShippedAssets();
  const std::size_t cities = shipped.citiesMapSO.cityMapDatas.size();
  const std::string n = std::to_string(cities), fewer = std::to_string(cities - 1);
  // breakIt gets a copy of the shipped assets and may change it freely. In "a city more" the city
  // map itself grows, and as the map is the yardstick, the blame falls on heistDataSO for being
  // one short.
  struct Case {
    const char* name;
    std::function<void(ConfigAssets&)> breakIt;
    const char* file;
    const char* path;
    std::string message;
  } cases[] = {
      {"a city short", [](ConfigAssets& a) { a.chanceTileDataSO.cityChanceTileDatas.pop_back(); },
       "chanceTileDataSO", "$.cityChanceTileDatas",
       "expected " + n + " entries (one per city of citiesMapSO), found " + fewer},
      // The art tables are checked landmark by landmark against this one.
      {"landmarks a city short",
       [](ConfigAssets& a) { a.buildingsDataSO.citiesBuildingData.pop_back(); }, "buildingsDataSO",
       "$.citiesBuildingData",
       "expected " + n + " entries (one per city of citiesMapSO), found " + fewer},
      {"art a city short", [](ConfigAssets& a) { a.artDataSOTest.cityArtDatas.pop_back(); },
       "artDataSOTest", "$.cityArtDatas",
       "expected " + n + " entries (one per city of citiesMapSO), found " + fewer},
      {"first-week table short",
       [](ConfigAssets& a) { a.dailyRewardDataSO.DailyRewardsFirstWeekData.pop_back(); },
       "dailyRewardDataSO", "$.DailyRewardsFirstWeekData",
       "expected " + n + " entries (one per city of citiesMapSO), found " + fewer},
      {"a city more", [](ConfigAssets& a) { a.citiesMapSO.cityMapDatas.push_back({}); },
       "heistDataSO", "$.cityHeistData",
       "expected " + std::to_string(cities + 1) + " entries (one per city of citiesMapSO), found " +
           n},
      {"an icon short",
       [](ConfigAssets& a) {
         // Removes an icon deep inside one landmark, so the path must carry both the city's and
         // the landmark's index.
         a.artDataSOTest.cityArtDatas[2].buildingDatas[1].buildingIcon.pop_back();
       },
       "artDataSOTest", "$.cityArtDatas[2].buildingDatas[1].buildingIcon",
       "expected 5 entries (one per level of the landmark), found 4"},
      {"a landmark without art",
       [](ConfigAssets& a) { a.artDataSO.cityArtDatas[4].buildingDatas.pop_back(); }, "artDataSO",
       "$.cityArtDatas[4].buildingDatas",
       "expected 5 entries (one per landmark of buildingsDataSO), found 4"},
      {"a repair cost short",
       [](ConfigAssets& a) {
         a.buildingsDataSO.citiesBuildingData[0].buildings[3].repairCost.pop_back();
       },
       "buildingsDataSO", "$.citiesBuildingData[0].buildings[3].repairCost",
       "expected 5 entries (one per level, as upgradeCost), found 4"},
      {"a cash band short",
       [](ConfigAssets& a) {
         a.botData.cityBotDatas[3].cityZoneBotDatas[1].cityMoneyZoneDatas.pop_back();
       },
       "botData", "$.cityBotDatas[3].cityZoneBotDatas[1].cityMoneyZoneDatas",
       "expected 8 entries (one per cash band of moneyRangeDatas), found 7"},
      {"a cash pack short",
       [](ConfigAssets& a) { a.shopDataSO.cityShopDatas[4].shopMoneyItems.pop_back(); },
       "shopDataSO", "$.cityShopDatas[4].shopMoneyItems",
       "expected 6 entries (one per StoreCashPackage), found 5"},
      {"a sound short", [](ConfigAssets& a) { a.SFXDataSO.sfxClip.pop_back(); }, "SFXDataSO",
       "$.sfxClip", "expected 87 entries (one per SoundType), found 86"},
      {"a theme short", [](ConfigAssets& a) { a.levelUpDataSO.levelUpTypeThemes.pop_back(); },
       "levelUpDataSO", "$.levelUpTypeThemes",
       "expected 19 entries (one per LevelUpRewardType), found 18"},
      // The XP bar of the last level starts at the level before it.
      {"a one-level table", [](ConfigAssets& a) { a.levelUpDataSO.levelUpDatas.resize(1); },
       "levelUpDataSO", "$.levelUpDatas", "expected at least 2 entries, found 1"},
      {"a multiplier past the ladder's limit",
       [](ConfigAssets& a) {
         // The largest 32-bit integer is a valid number for the reader, so the ladder's limit of
         // 100000 has to be what rejects it.
         a.gameMultiplierDataSO.multiplierState[3].maxMultiplier = 2147483647;
       },
       "gameMultiplierDataSO", "$.multiplierState[3].maxMultiplier",
       "expected 1 to 100000, found 2147483647"},
      {"a negative tax", [](ConfigAssets& a) { a.taxTileDataSO.cityTaxTileDatas[2].penalty = -5; },
       "taxTileDataSO", "$.cityTaxTileDatas[2].penalty", "expected 0 to 2147483647, found -5"},
      {"a pawn theme short", [](ConfigAssets& a) { a.pawnDataSO.pawnTheme.pop_back(); },
       "pawnDataSO", "$.pawnTheme", "expected 15 entries (one per PawnType except None), found 14"},
      {"too few rivals", [](ConfigAssets& a) { a.rivalsDataSO.rivalInfos.resize(147); },
       "rivalsDataSO", "$.rivalInfos", "expected at least 148 entries, found 147"},
      {"a bot-friend trigger taking bots away",
       [](ConfigAssets& a) { a.botFriendDataSO.botFriendRequests[0].friendCount = -1; },
       "botFriendDataSO", "$.botFriendRequests[0].friendCount", "expected 0 to 100, found -1"},
      {"bot-friend triggers outnumbering the rivals",
       [](ConfigAssets& a) {
         // Each count of 100 is still within 0 to 100, so only the total can fail. The expected
         // total takes out the old requests and puts in 100 for each: with 4 requests adding 10
         // bots and suggestions adding 5, it is 15 + 400 - 10 = 405.
         for (auto& trigger : a.botFriendDataSO.botFriendRequests) trigger.friendCount = 100;
       },
       "botFriendDataSO", "$.botFriendRequests",
       "the triggers add " +
           std::to_string(BotsTriggered(shipped) +
                          100 * shipped.botFriendDataSO.botFriendRequests.size() -
                          RequestedBots(shipped)) +
           " bots, more than the " + std::to_string(shipped.rivalsDataSO.rivalInfos.size()) +
           " rivals minus one"},
      {"an invitation answer above certainty",
       [](ConfigAssets& a) { a.botFriendDataSO.botInvitationInfos[1].successRate = 1.5f; },
       "botFriendDataSO", "$.botInvitationInfos[1].successRate", "expected 0 to 1, found 1.500000"},
      {"an empty ladder",
       [](ConfigAssets& a) { a.highRollerMultiplierDataSO.multiplierState.clear(); },
       "highRollerMultiplierDataSO", "$.multiplierState", "expected at least 1 entries, found 0"},
      {"no daily tournament",
       [](ConfigAssets& a) { a.tournamentLeaderboardDataSO.tournamentData.clear(); },
       "tournamentLeaderboardDataSO", "$.tournamentData", "expected at least 1 entries, found 0"},
      {"a daily tournament without milestones",
       [](ConfigAssets& a) {
         // Empties the second tournament, so a check of the first one alone would not notice.
         a.tournamentLeaderboardDataSO.tournamentData[1].milestoneData.clear();
       },
       "tournamentLeaderboardDataSO", "$.tournamentData[1].milestoneData",
       "expected at least 1 entries, found 0"},
      // Saved cards name their card by set and card index, and the set page
      // lays out every set like the first.
      {"an album set a card short",
       [](ConfigAssets& a) { a.albumDataSO.albums[1].sets[2].cards.pop_back(); }, "albumDataSO",
       "$.albums[1].sets[2].cards",
       "expected 6 entries (as many as the album's first set), found 5"},
      {"a card out of its set",
       [](ConfigAssets& a) { a.albumDataSO.albums[0].sets[3].cards[4].setIndex = 2; },
       "albumDataSO", "$.albums[0].sets[3].cards[4].setIndex",
       "expected 3 (the set's position), found 2"},
      {"a card out of place",
       [](ConfigAssets& a) {
         // After the swap, position 0 holds the card numbered 1. Both places are now wrong, and
         // the first one is reported.
         std::swap(a.albumDataSO.albums[1].sets[0].cards[0],
                   a.albumDataSO.albums[1].sets[0].cards[1]);
       },
       "albumDataSO", "$.albums[1].sets[0].cards[0].cardIndex",
       "expected 0 (the card's position), found 1"},
      {"no album", [](ConfigAssets& a) { a.albumDataSO.albums.clear(); }, "albumDataSO", "$.albums",
       "expected at least 1 entries, found 0"},
      // A single tournament of 0 hours would never catch up with the clock.
      {"a single tournament of no hours",
       [](ConfigAssets& a) { a.tournamentSingleDataSO.Datas[1].DurationHours = 0; },
       "tournamentSingleDataSO", "$.Datas[1].DurationHours", "expected 1 to 8760, found 0"},
      {"a single-tournament milestone that costs nothing",
       [](ConfigAssets& a) {
         // One below the smallest allowed cost, in a milestone that is not the first.
         a.tournamentSingleDataSO.Datas[0].MilestoneDatas[2].TokenRequired = 0;
       },
       "tournamentSingleDataSO", "$.Datas[0].MilestoneDatas[2].TokenRequired",
       "expected 1 to 1000000000, found 0"},
      {"a single-tournament milestone without a reward",
       [](ConfigAssets& a) { a.tournamentSingleDataSO.Datas[0].MilestoneDatas[0].rewards.clear(); },
       "tournamentSingleDataSO", "$.Datas[0].MilestoneDatas[0].rewards",
       "the first reward must be cash, dice, a power-up, an album pack or a pawn"},
      {"a single tournament's big reward without its pawn",
       [](ConfigAssets& a) { a.tournamentSingleDataSO.Datas[2].BigReward.pop_back(); },
       "tournamentSingleDataSO", "$.Datas[2].BigReward",
       "expected a cash, a dice and a pawn reward"},
      // Every chance landing deals exactly one card.
      {"chance weights short of 1",
       [](ConfigAssets& a) { a.chanceTileDataSO.cityChanceTileDatas[3].railroadChance -= 0.05f; },
       "chanceTileDataSO", "$.cityChanceTileDatas[3]", "the weights add up to 0.950000, not 1"},
      {"two income cards with one label",
       [](ConfigAssets& a) {
         // The label is made from the amount, so equal amounts give equal labels. The error points
         // at the later of the two cards, index 1.
         auto& incomes = a.chanceTileDataSO.cityChanceTileDatas[0].chanceIncomeDatas;
         incomes[1].incomeAmount = incomes[0].incomeAmount;
       },
       "chanceTileDataSO", "$.cityChanceTileDatas[0].chanceIncomeDatas[1].incomeAmount",
       "repeats the label \"Income 600\""},
      {"two dice cards with one label",
       [](ConfigAssets& a) {
         // Card 2 repeats card 0 with another card between them, so comparing neighbours would not
         // be enough. The expected label reads the amount from the shipped assets, which this
         // change leaves alone.
         auto& dice = a.chanceTileDataSO.cityChanceTileDatas[2].chanceDiceDatas;
         dice[2].diceAmount = dice[0].diceAmount;
       },
       "chanceTileDataSO", "$.cityChanceTileDatas[2].chanceDiceDatas[2].diceAmount",
       "repeats the label \"Dice " +
           std::to_string(
               shipped.chanceTileDataSO.cityChanceTileDatas[2].chanceDiceDatas[0].diceAmount) +
           "\""},
  };
  const std::string dir = "assets/config";
  // The unbroken assets must pass first; otherwise an error in the loop could come from the
  // shipped data instead of from the case.
  EXPECT_FALSE(game::config::ValidateConfigAssets(shipped, dir).has_value());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for every case, so that one break does not hide or cause the error of the next.
    ConfigAssets broken = shipped;
    c.breakIt(broken);
    const auto error = game::config::ValidateConfigAssets(broken, dir);
    // ASSERT, because the lines below read through the optional. It ends the whole test, so the
    // cases after a failing one do not run.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, (fs::path(dir) / (std::string(c.file) + ".json")).string());
    EXPECT_EQ(error->path, c.path);
    EXPECT_EQ(error->message, c.message);
  }
}

TEST_F(BrokenConfig, UnknownMemberWarnsAndStillLoads) {
  json doc = json::parse(ReadText(Path("heistDataSO")));
  // One unknown member inside a row and one at the top level, as the warning must give the right
  // path for both.
  doc["cityHeistData"][0]["bonus"] = 5;
  doc["dailyRewardNote"] = "old";
  Rewrite("heistDataSO", doc.dump(2));
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  auto result = LoadConfigAssets(dir_->path());
  // Detached before the ASSERT, so that a failed load cannot leave the sink in place for later
  // tests.
  engine::Log::RemoveSink(ring);
  ASSERT_TRUE(result.ok()) << result.error().ToString();
  EXPECT_TRUE(ring->Contains(Path("heistDataSO").string() +
                             ": $.cityHeistData[0].bonus: unknown field, ignored"));
  EXPECT_TRUE(ring->Contains(Path("heistDataSO").string() + ": $.dailyRewardNote: unknown field"));
  // The known fields beside the unknown member must still be read in full, not dropped with it.
  EXPECT_EQ(result.value().heistDataSO.cityHeistData[0].BankHeist.size(), 3u);
}

}  // namespace
