/*
 * Cross-checks configuration tables that are already in memory and returns the first mismatch with
 * its file, path and reason, or nothing when they agree. A local Checker holds that one error;
 * once it is set, later checks leave it alone, so the order of the calls decides which problem is
 * reported. The size of the city map is the yardstick for the per-city tables. Those shape checks
 * come first and end the run on failure, because the deeper loops use an index from one table in
 * another.
 */
#include "game/core/config/ConfigValidation.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>

#include "game/core/config/ConfigAssets.h"

namespace game::config {
namespace {

// The largest dice multiplier a ladder may configure.
constexpr int64_t kMaxMultiplier = 100'000;

// Collects the first failed check.
class Checker {
 public:
  explicit Checker(std::string configDir) : configDir_(std::move(configDir)) {}

  // Only puts the path together as text: the field "botData" becomes botData.json inside
  // configDir, and the disk is not touched.
  std::string File(std::string_view field) const {
    return (std::filesystem::path(configDir_) / (std::string(field) + ".json")).string();
  }

  // Demands an exact size. With 3 cities and 2 heist entries the message is "expected 3 entries
  // (one per city of citiesMapSO), found 2".
  void Count(std::string_view field, const std::string& path, std::size_t actual,
             std::size_t expected, const std::string& why) {
    if (error_ || actual == expected) return;
    error_ = ConfigError{File(field), path,
                         "expected " + std::to_string(expected) + " entries (" + why + "), found " +
                             std::to_string(actual)};
  }

  void AtLeast(std::string_view field, const std::string& path, std::size_t actual,
               std::size_t minimum) {
    if (error_ || actual >= minimum) return;
    error_ = ConfigError{File(field), path,
                         "expected at least " + std::to_string(minimum) + " entries, found " +
                             std::to_string(actual)};
  }

  // The arguments are evaluated before the call, so messages are built, and side effects such as a
  // set insertion happen, even when the check passes or an error is already stored.
  void Expect(bool ok, std::string_view field, const std::string& path, const std::string& what) {
    if (error_ || ok) return;
    error_ = ConfigError{File(field), path, what};
  }

  // Both bounds are accepted: for 1 to 100000, the value 1 passes and 0 gives "expected 1 to
  // 100000, found 0".
  void Within(std::string_view field, const std::string& path, int64_t value, int64_t minimum,
              int64_t maximum) {
    Expect(value >= minimum && value <= maximum, field, path,
           "expected " + std::to_string(minimum) + " to " + std::to_string(maximum) + ", found " +
               std::to_string(value));
  }

  const std::optional<ConfigError>& error() const { return error_; }

 private:
  std::string configDir_;
  // Empty until a check fails, then never replaced: the checking methods test it before they
  // assign.
  std::optional<ConfigError> error_;
};

}  // namespace

// Past the early returns a failed check does not stop the loops, so each loop must keep its own
// indexes in range even after an error.
std::optional<ConfigError> ValidateConfigAssets(const ConfigAssets& a,
                                                const std::string& configDir) {
  Checker c(configDir);
  // This count is the expected size of the per-city tables below, so when sizes differ it is the
  // other table that gets reported, not the map.
  const std::size_t cities = a.citiesMapSO.cityMapDatas.size();
  // Needed because the exact counts alone would accept a map and per-city tables that are all
  // empty: 0 equals 0.
  c.AtLeast("citiesMapSO", "$.cityMapDatas", cities, 1);

  const std::string perCity = "one per city of citiesMapSO";
  c.Count("heistDataSO", "$.cityHeistData", a.heistDataSO.cityHeistData.size(), cities, perCity);
  c.Count("megaHeistDataSO", "$.cityMegaHeistData", a.megaHeistDataSO.cityMegaHeistData.size(),
          cities, perCity);
  c.Count("buildingsDataSO", "$.citiesBuildingData", a.buildingsDataSO.citiesBuildingData.size(),
          cities, perCity);
  c.Count("shutdownDataSO", "$.cityShutdownDatas", a.shutdownDataSO.cityShutdownDatas.size(),
          cities, perCity);
  c.Count("botData", "$.cityBotDatas", a.botData.cityBotDatas.size(), cities, perCity);
  c.Count("rentData", "$.cityRentDatas", a.rentData.cityRentDatas.size(), cities, perCity);
  c.Count("artDataSO", "$.cityArtDatas", a.artDataSO.cityArtDatas.size(), cities, perCity);
  c.Count("artDataSOTest", "$.cityArtDatas", a.artDataSOTest.cityArtDatas.size(), cities, perCity);
  c.Count("dailyRewardDataSO", "$.DailyRewardData", a.dailyRewardDataSO.DailyRewardData.size(),
          cities, perCity);
  c.Count("dailyRewardDataSO", "$.DailyRewardsFirstWeekData",
          a.dailyRewardDataSO.DailyRewardsFirstWeekData.size(), cities, perCity);
  c.Count("shopDataSO", "$.cityShopDatas", a.shopDataSO.cityShopDatas.size(), cities, perCity);
  c.Count("boardRushDataSO", "$.CitiesData", a.boardRushDataSO.CitiesData.size(), cities, perCity);
  c.Count("doubleRollDiceDataSO", "$.DoubleRollData", a.doubleRollDiceDataSO.DoubleRollData.size(),
          cities, perCity);
  c.Count("colorTileDataSO", "$.cityColorTileDatas", a.colorTileDataSO.cityColorTileDatas.size(),
          cities, perCity);
  c.Count("utilityTileDataSO", "$.cityUtilityTileDatas",
          a.utilityTileDataSO.cityUtilityTileDatas.size(), cities, perCity);
  c.Count("goTileDataSO", "$.cityGoTileDatas", a.goTileDataSO.cityGoTileDatas.size(), cities,
          perCity);
  c.Count("taxTileDataSO", "$.cityTaxTileDatas", a.taxTileDataSO.cityTaxTileDatas.size(), cities,
          perCity);
  c.Count("railroadTileDataSO", "$.cityRailroadTileDatas",
          a.railroadTileDataSO.cityRailroadTileDatas.size(), cities, perCity);
  c.Count("jailTileDataSO", "$.cityJailTileDatas", a.jailTileDataSO.cityJailTileDatas.size(),
          cities, perCity);
  c.Count("chanceTileDataSO", "$.cityChanceTileDatas",
          a.chanceTileDataSO.cityChanceTileDatas.size(), cities, perCity);

  // The checks below index one table by another's entries: they run only on
  // tables of the right shape.
  if (c.error()) return c.error();

  // Per city, the art lists one entry per landmark and one icon per level.
  for (const auto* art : {&a.artDataSO, &a.artDataSOTest}) {
    const std::string_view field = art == &a.artDataSO ? "artDataSO" : "artDataSOTest";
    for (std::size_t i = 0; i < cities; ++i) {
      // Index i is in range for both tables, as the counts above made them as long as the city map
      // and a mismatch has already returned.
      const auto& landmarks = a.buildingsDataSO.citiesBuildingData[i].buildings;
      const auto& buildingDatas = art->cityArtDatas[i].buildingDatas;
      const std::string path = "$.cityArtDatas[" + std::to_string(i) + "].buildingDatas";
      c.Count(field, path, buildingDatas.size(), landmarks.size(),
              "one per landmark of buildingsDataSO");
      // A mismatch recorded just above does not leave the loop, so b is held below both sizes.
      // With 5 landmarks and 4 art entries, b stops at 3.
      for (std::size_t b = 0; b < buildingDatas.size() && b < landmarks.size(); ++b)
        c.Count(field, path + "[" + std::to_string(b) + "].buildingIcon",
                buildingDatas[b].buildingIcon.size(), landmarks[b].upgradeCost.size(),
                "one per level of the landmark");
    }
  }
  for (std::size_t i = 0; i < a.buildingsDataSO.citiesBuildingData.size(); ++i) {
    const auto& buildings = a.buildingsDataSO.citiesBuildingData[i].buildings;
    // upgradeCost sets the number of levels: five upgrade costs with four repair costs fail. The
    // art icons were held to the same length above, so one level number fits all three lists.
    for (std::size_t b = 0; b < buildings.size(); ++b)
      c.Count("buildingsDataSO",
              "$.citiesBuildingData[" + std::to_string(i) + "].buildings[" + std::to_string(b) +
                  "].repairCost",
              buildings[b].repairCost.size(), buildings[b].upgradeCost.size(),
              "one per level, as upgradeCost");
  }
  // A landmark's model has six level stages.
  for (std::size_t i = 0; i < a.buildingsDataSO.citiesBuildingData.size(); ++i) {
    const auto& buildings = a.buildingsDataSO.citiesBuildingData[i].buildings;
    for (std::size_t b = 0; b < buildings.size(); ++b) {
      const std::string path = "$.citiesBuildingData[" + std::to_string(i) + "].buildings[" +
                               std::to_string(b) + "].upgradeCost";
      c.AtLeast("buildingsDataSO", path, buildings[b].upgradeCost.size(), 1);
      // Count tests for equality, so it is called only when the size is over 6 and it must fail: 7
      // costs give "expected 6 entries", while 1 to 6 pass without a call.
      if (buildings[b].upgradeCost.size() > 6)
        c.Count("buildingsDataSO", path, buildings[b].upgradeCost.size(), 6,
                "at most one per stage of a landmark's model");
    }
  }

  // Every zone of a city plan covers every cash band.
  const std::size_t bands = a.botData.moneyRangeDatas.size();
  // Without this minimum, zones with no entries would match zero bands and pass.
  c.AtLeast("botData", "$.moneyRangeDatas", bands, 1);
  // Also returns an error left by the art and landmark checks above, which do not return on their
  // own.
  if (c.error()) return c.error();
  for (std::size_t i = 0; i < a.botData.cityBotDatas.size(); ++i) {
    const auto& zones = a.botData.cityBotDatas[i].cityZoneBotDatas;
    for (std::size_t z = 0; z < zones.size(); ++z)
      c.Count("botData",
              "$.cityBotDatas[" + std::to_string(i) + "].cityZoneBotDatas[" + std::to_string(z) +
                  "].cityMoneyZoneDatas",
              zones[z].cityMoneyZoneDatas.size(), bands, "one per cash band of moneyRangeDatas");
  }

  // A city's shop lists the six cash packs that StoreCashPackage names.
  for (std::size_t i = 0; i < a.shopDataSO.cityShopDatas.size(); ++i)
    c.Count("shopDataSO", "$.cityShopDatas[" + std::to_string(i) + "].shopMoneyItems",
            a.shopDataSO.cityShopDatas[i].shopMoneyItems.size(), EnumCount<StoreCashPackage>(),
            "one per StoreCashPackage");

  // Tables indexed by an enumeration.
  c.Count("levelUpDataSO", "$.levelUpTypeThemes", a.levelUpDataSO.levelUpTypeThemes.size(),
          EnumCount<LevelUpRewardType>(), "one per LevelUpRewardType");
  c.Count("levelUpDataSO", "$.frameThemes", a.levelUpDataSO.frameThemes.size(),
          EnumCount<LevelUpFrameType>(), "one per LevelUpFrameType");
  c.AtLeast("levelUpDataSO", "$.levelUpDatas", a.levelUpDataSO.levelUpDatas.size(), 2);
  c.Count("albumPackDataSO", "$.AlbumPacksData", a.albumPackDataSO.AlbumPacksData.size(),
          EnumCount<AlbumType>(), "one per AlbumType");
  c.Count("pawnDataSO", "$.pawnTheme", a.pawnDataSO.pawnTheme.size(), EnumCount<PawnType>() - 1,
          "one per PawnType except None");
  c.Count("quickWinDataSO", "$.taskThemes", a.quickWinDataSO.taskThemes.size(),
          EnumCount<TaskType>(), "one per TaskType");
  // The same 3 as the tasks in each day below; the two checks must change together.
  c.Count("quickWinDataSO", "$.taskCompletionPoints", a.quickWinDataSO.taskCompletionPoints.size(),
          3, "one per task of a day");
  c.Count("cashGrabDataSO", "$.cashTypeData", a.cashGrabDataSO.cashTypeData.size(),
          EnumCount<CashType>(), "one per CashType");
  c.Count("SFXDataSO", "$.Music", a.SFXDataSO.Music.size(), SFXDataSO::kMusicTypeCount,
          "one per MusicType");
  c.Count("SFXDataSO", "$.sfxClip", a.SFXDataSO.sfxClip.size(), SFXDataSO::kSoundTypeCount,
          "one per SoundType");
  for (std::size_t d = 0; d < a.quickWinDataSO.days.size(); ++d)
    c.Count("quickWinDataSO", "$.days[" + std::to_string(d) + "].dailyTasks",
            a.quickWinDataSO.days[d].dailyTasks.size(), 3, "three tasks a day");

  // Albums: saved cards and grants name a card by (setIndex, cardIndex) and
  // the set page lays out every set like the first one.
  c.AtLeast("albumDataSO", "$.albums", a.albumDataSO.albums.size(), 1);
  for (std::size_t al = 0; al < a.albumDataSO.albums.size(); ++al) {
    const auto& sets = a.albumDataSO.albums[al].sets;
    const std::string album = "$.albums[" + std::to_string(al) + "]";
    c.AtLeast("albumDataSO", album + ".sets", sets.size(), 1);
    for (std::size_t s = 0; s < sets.size(); ++s) {
      const std::string set = album + ".sets[" + std::to_string(s) + "]";
      // The first set is compared with itself and passes; each later one is held to its size.
      // front() is valid because this body runs only when sets is not empty.
      c.Count("albumDataSO", set + ".cards", sets[s].cards.size(), sets.front().cards.size(),
              "as many as the album's first set");
      for (std::size_t k = 0; k < sets[s].cards.size(); ++k) {
        const auto& card = sets[s].cards[k];
        const std::string path = set + ".cards[" + std::to_string(k) + "]";
        // The card at sets[1].cards[2] must hold setIndex 1 and cardIndex 2, so moving a card or a
        // set in the file means renumbering it.
        c.Expect(card.setIndex == int32_t(s), "albumDataSO", path + ".setIndex",
                 "expected " + std::to_string(s) + " (the set's position), found " +
                     std::to_string(card.setIndex));
        c.Expect(card.cardIndex == int32_t(k), "albumDataSO", path + ".cardIndex",
                 "expected " + std::to_string(k) + " (the card's position), found " +
                     std::to_string(card.cardIndex));
      }
    }
  }

  // Chance cards: per city the weights add up to 1 (within float rounding) and
  // no two cards share a label, so every landing deals exactly one card.
  for (std::size_t i = 0; i < a.chanceTileDataSO.cityChanceTileDatas.size(); ++i) {
    const auto& city = a.chanceTileDataSO.cityChanceTileDatas[i];
    const std::string path = "$.cityChanceTileDatas[" + std::to_string(i) + "]";
    c.AtLeast("chanceTileDataSO", path + ".chanceIncomeDatas", city.chanceIncomeDatas.size(), 1);
    // The railroad card has a weight but no list entry, so it starts the sum. For example, 0.1 for
    // the railroad, 0.5 over the incomes and 0.4 over the dice give 1.
    double sum = city.railroadChance;
    // Two sets, since the label includes the kind: an income of 50 and a dice amount of 50 are
    // "Income 50" and "Dice 50" and do not clash.
    std::set<int32_t> incomes, dice;
    for (std::size_t k = 0; k < city.chanceIncomeDatas.size(); ++k) {
      sum += city.chanceIncomeDatas[k].chance;
      // insert returns false in second when the amount is already there, so the later of two equal
      // cards is the one reported, with its index in the path.
      c.Expect(incomes.insert(city.chanceIncomeDatas[k].incomeAmount).second, "chanceTileDataSO",
               path + ".chanceIncomeDatas[" + std::to_string(k) + "].incomeAmount",
               "repeats the label \"Income " +
                   std::to_string(city.chanceIncomeDatas[k].incomeAmount) + "\"");
    }
    for (std::size_t k = 0; k < city.chanceDiceDatas.size(); ++k) {
      sum += city.chanceDiceDatas[k].chance;
      c.Expect(
          dice.insert(city.chanceDiceDatas[k].diceAmount).second, "chanceTileDataSO",
          path + ".chanceDiceDatas[" + std::to_string(k) + "].diceAmount",
          "repeats the label \"Dice " + std::to_string(city.chanceDiceDatas[k].diceAmount) + "\"");
    }
    // The tolerance is absolute: 0.99995 passes, 0.9998 does not. A NaN weight makes the
    // comparison false and is therefore rejected too.
    c.Expect(std::abs(sum - 1.0) <= 1e-4, "chanceTileDataSO", path,
             "the weights add up to " + std::to_string(sum) + ", not 1");
  }

  c.AtLeast("gameMultiplierDataSO", "$.multiplierState",
            a.gameMultiplierDataSO.multiplierState.size(), 1);
  // A roll spends its multiplier in dice and multiplies its rewards by it.
  const auto& ladder = a.gameMultiplierDataSO.multiplierState;
  // The floor of 1 rules out a roll that would cost no dice and multiply its rewards by 0; the
  // ceiling bounds how large the products can get.
  for (std::size_t s = 0; s < ladder.size(); ++s)
    c.Within("gameMultiplierDataSO", "$.multiplierState[" + std::to_string(s) + "].maxMultiplier",
             ladder[s].maxMultiplier, 1, kMaxMultiplier);
  const auto& taxes = a.taxTileDataSO.cityTaxTileDatas;
  for (std::size_t t = 0; t < taxes.size(); ++t)
    c.Within("taxTileDataSO", "$.cityTaxTileDatas[" + std::to_string(t) + "].penalty",
             taxes[t].penalty, 0, std::numeric_limits<int32_t>::max());
  c.AtLeast("highRollerMultiplierDataSO", "$.multiplierState",
            a.highRollerMultiplierDataSO.multiplierState.size(), 1);
  c.AtLeast("rivalsDataSO", "$.rivalInfos", a.rivalsDataSO.rivalInfos.size(), 148);
  c.AtLeast("metrixSlugSO", "$.slugLists", a.metrixSlugSO.slugLists.size(), 1);
  // Bot friends: every trigger's bots are drawn from the rivals, each rival
  // at most once while none is removed, so the table must outnumber them.
  const auto& botFriends = a.botFriendDataSO;
  // Summed over both lists, because suggestions and requests draw on the same rivals. Counts that
  // failed their range check are still added, as the loop goes on after an error.
  int64_t triggeredBots = 0;
  for (const auto* list : {&botFriends.botFriendSuggestions, &botFriends.botFriendRequests}) {
    const char* name =
        list == &botFriends.botFriendSuggestions ? "$.botFriendSuggestions" : "$.botFriendRequests";
    for (std::size_t t = 0; t < list->size(); ++t) {
      // The floor of 0 matters for the total as well: a negative count would lower it and could
      // hide an excess elsewhere.
      c.Within("botFriendDataSO", std::string(name) + "[" + std::to_string(t) + "].friendCount",
               (*list)[t].friendCount, 0, 100);
      triggeredBots += (*list)[t].friendCount;
    }
  }
  // The comparison is strict, so one rival must stay unused: 148 rivals allow 147 triggered bots,
  // and 148 bots fail. The error is filed under the requests, though both lists count.
  c.Expect(triggeredBots < int64_t(a.rivalsDataSO.rivalInfos.size()), "botFriendDataSO",
           "$.botFriendRequests",
           "the triggers add " + std::to_string(triggeredBots) + " bots, more than the " +
               std::to_string(a.rivalsDataSO.rivalInfos.size()) + " rivals minus one");
  for (std::size_t i = 0; i < botFriends.botInvitationInfos.size(); ++i) {
    const float rate = botFriends.botInvitationInfos[i].successRate;
    // 0 and 1 are both allowed; NaN fails the comparison and is rejected.
    c.Expect(rate >= 0 && rate <= 1, "botFriendDataSO",
             "$.botInvitationInfos[" + std::to_string(i) + "].successRate",
             "expected 0 to 1, found " + std::to_string(rate));
  }
  // The daily tournaments: a slot always has a tournament, and a tournament
  // always has a milestone to fill.
  const auto& leaderboard = a.tournamentLeaderboardDataSO;
  c.AtLeast("tournamentLeaderboardDataSO", "$.tournamentData", leaderboard.tournamentData.size(),
            1);
  for (std::size_t t = 0; t < leaderboard.tournamentData.size(); ++t)
    c.AtLeast("tournamentLeaderboardDataSO",
              "$.tournamentData[" + std::to_string(t) + "].milestoneData",
              leaderboard.tournamentData[t].milestoneData.size(), 1);
  // The single tournaments: a cycle to run, durations that move the clock
  // on (a 0-hour tournament would never catch up with it), milestones that
  // cost points and show a reward, and a big reward of cash, dice and a pawn.
  const auto& single = a.tournamentSingleDataSO;
  c.AtLeast("tournamentSingleDataSO", "$.Datas", single.Datas.size(), 1);
  for (std::size_t t = 0; t < single.Datas.size(); ++t) {
    const auto& tournament = single.Datas[t];
    const std::string path = "$.Datas[" + std::to_string(t) + "]";
    // The limit is 8760 hours, a year of 365 days.
    c.Within("tournamentSingleDataSO", path + ".DurationHours", tournament.DurationHours, 1,
             24 * 365);
    c.Within("tournamentSingleDataSO", path + ".PointPerToken", tournament.PointPerToken, 1,
             1'000'000);
    c.Within("tournamentSingleDataSO", path + ".TokenOnBoard", tournament.TokenOnBoard, 0, 40);
    c.AtLeast("tournamentSingleDataSO", path + ".MilestoneDatas", tournament.MilestoneDatas.size(),
              1);
    for (std::size_t m = 0; m < tournament.MilestoneDatas.size(); ++m) {
      const auto& milestone = tournament.MilestoneDatas[m];
      const std::string at = path + ".MilestoneDatas[" + std::to_string(m) + "]";
      c.Within("tournamentSingleDataSO", at + ".TokenRequired", milestone.TokenRequired, 1,
               1'000'000'000);
      // The order matters: front() may be called only once the list is known not to be empty. Only
      // the first reward is tested, so a LiveOpsReward may still follow in second place.
      c.Expect(!milestone.rewards.empty() && !milestone.rewards.front().empty() &&
                   !milestone.rewards.front().As<LiveOpsReward>(),
               "tournamentSingleDataSO", at + ".rewards",
               "the first reward must be cash, dice, a power-up, an album pack or a pawn");
    }
    // As gives a null pointer when the reward is of another kind, so each comparison below adds 1
    // or 0.
    int cash = 0, dice = 0, pawn = 0;
    for (const Reward& reward : tournament.BigReward) {
      cash += reward.As<CashReward>() != nullptr;
      dice += reward.As<DiceReward>() != nullptr;
      pawn += reward.As<PawnReward>() != nullptr;
    }
    // Duplicates and further kinds are accepted, but two cash rewards and one dice reward without
    // a pawn fail.
    c.Expect(cash >= 1 && dice >= 1 && pawn >= 1, "tournamentSingleDataSO", path + ".BigReward",
             "expected a cash, a dice and a pawn reward");
  }
  return c.error();
}

}  // namespace game::config
