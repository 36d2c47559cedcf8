/*
 * Holds the loaded configuration as one plain struct and pairs each member with its name in
 * VisitConfigAssets, the single list that generic code walks. Loading uses that pairing twice, to
 * build the file name and to reach the member that receives the parsed value. A new asset
 * therefore needs a member, a matching visitor line and, for a new type, an instantiation line
 * beside the loader's definition. The members and the visitor lines are kept in the same order by
 * hand.
 */
#pragma once
// Every configuration asset of the game, loaded once at start from the
// configuration folder: one JSON file per asset, named after its field
// (heistDataSO.json, artDataSOTest.json, ...).

#include <filesystem>
#include <string_view>

#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/AlbumPackDataSO.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/core/config/BoardRushDataSO.h"
#include "game/core/config/BotDataSO.h"
#include "game/core/config/BotFriendDataSO.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CashGrabDataSO.h"
#include "game/core/config/ChanceTileDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/ColorTileDataSO.h"
#include "game/core/config/ColorWheelDataSO.h"
#include "game/core/config/CommunityChestDataSO.h"
#include "game/core/config/ConfigError.h"
#include "game/core/config/DailyRewardDataSO.h"
#include "game/core/config/DoubleRollDiceDataSO.h"
#include "game/core/config/EndlessOfferDataSO.h"
#include "game/core/config/EventCalendarDataSO.h"
#include "game/core/config/GameMultiplierDataSO.h"
#include "game/core/config/GoTileDataSO.h"
#include "game/core/config/HeistDataSO.h"
#include "game/core/config/JailTileDataSO.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/core/config/MegaHeistDataSO.h"
#include "game/core/config/MetrixSlugSO.h"
#include "game/core/config/MixOfferDataSO.h"
#include "game/core/config/PawnDataSO.h"
#include "game/core/config/PiggyBankDataSO.h"
#include "game/core/config/PowerupDataSO.h"
#include "game/core/config/QuickWinDataSO.h"
#include "game/core/config/RailroadTileDataSO.h"
#include "game/core/config/RentDataSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/core/config/SFXDataSO.h"
#include "game/core/config/ShieldToDiceDataSO.h"
#include "game/core/config/ShopDataSO.h"
#include "game/core/config/ShutdownDataSO.h"
#include "game/core/config/SpecialOfferDataSO.h"
#include "game/core/config/SurveyDataSO.h"
#include "game/core/config/TaxTileDataSO.h"
#include "game/core/config/TimelessImmediateDataSO.h"
#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/core/config/TournamentPremiumDataSO.h"
#include "game/core/config/TournamentSingleDataSO.h"
#include "game/core/config/TutorialDataSO.h"
#include "game/core/config/UtilityTileDataSO.h"

namespace game::config {

// One member per asset, named as the registry names the field. Members whose
// name is also their type's name spell the type qualified.
struct ConfigAssets {
  // Loaded first, so when several files are broken its error is the one reported.
  HeistDataSO heistDataSO;
  MegaHeistDataSO megaHeistDataSO;
  // Entry i of citiesBuildingData belongs to the city at entry i of citiesMapSO.cityMapDatas; only
  // the position links them.
  BuildingsDataSO buildingsDataSO;
  ShutdownDataSO shutdownDataSO;
  // Its order defines the city level that the per-city tables are indexed by, so moving a city
  // here means moving its entry in those tables too.
  CitiesMapSO citiesMapSO;
  // No SO suffix in the field name, so the file is botData.json, although the type is BotDataSO.
  BotDataSO botData;
  RentDataSO rentData;
  ArtDataSO artDataSO;
  // Same type as artDataSO but filled from its own file; both files must be present, as a missing
  // one fails the whole load.
  ArtDataSO artDataSOTest;
  GameMultiplierDataSO gameMultiplierDataSO;
  GameMultiplierDataSO highRollerMultiplierDataSO;
  DailyRewardDataSO dailyRewardDataSO;
  RivalsDataSO rivalsDataSO;
  AvatarDataSO avatarDataSO;
  TutorialDataSO tutorialDataSO;
  // Without the qualifier the type name would change its meaning inside the class once the member
  // is declared, which C++ forbids.
  config::SFXDataSO SFXDataSO;
  ShopDataSO shopDataSO;
  MetrixSlugSO metrixSlugSO;
  SpecialOfferDataSO specialOfferDataSO;
  TimelessImmediateDataSO timelessImmediateDataSO;
  BoardRushDataSO boardRushDataSO;
  DoubleRollDiceDataSO doubleRollDiceDataSO;
  LevelUpDataSO levelUpDataSO;
  EndlessOfferDataSO endlessOfferDataSO;
  // The suffix is part of the file name: endlessOfferDataSO_1.json.
  EndlessOfferDataSO endlessOfferDataSO_1;
  MixOfferDataSO mixOfferDataSO;
  TournamentSingleDataSO tournamentSingleDataSO;
  TournamentLeaderboardDataSO tournamentLeaderboardDataSO;
  AlbumDataSO albumDataSO;
  AlbumPackDataSO albumPackDataSO;
  QuickWinDataSO quickWinDataSO;
  config::SurveyDataSO SurveyDataSO;
  // Read by position: the entry at index 3 is the green note, whatever its cashType label says.
  CashGrabDataSO cashGrabDataSO;
  config::EventCalendarDataSO EventCalendarDataSO;
  ColorWheelDataSO colorWheelDataSO;
  PawnDataSO pawnDataSO;
  BotFriendDataSO botFriendDataSO;
  // The capital first letter carries over to the file name, which matters on file systems that
  // tell case apart.
  config::CommunityChestDataSO CommunityChestDataSO;
  config::PiggyBankDataSO PiggyBankDataSO;
  config::ShieldToDiceDataSO ShieldToDiceDataSO;
  TournamentPremiumDataSO tournamentPremiumDataSO;
  PowerupDataSO powerupDataSO;

  // The per-city tables of the board's tile kinds, wired into the tile
  // scripts of the board scene.
  ColorTileDataSO colorTileDataSO;
  UtilityTileDataSO utilityTileDataSO;
  GoTileDataSO goTileDataSO;
  TaxTileDataSO taxTileDataSO;
  RailroadTileDataSO railroadTileDataSO;
  JailTileDataSO jailTileDataSO;
  ChanceTileDataSO chanceTileDataSO;
};

// Calls f(fieldName, asset) for every asset, in declaration order. Works on
// a const or a mutable ConfigAssets.
template <typename Assets, typename F>
void VisitConfigAssets(Assets& a, F&& f) {
  // Assets is deduced with or without const, and f receives a reference of the same kind to the
  // member itself. As the asset types differ, f has to accept them all, for example as a generic
  // lambda. The same callable object serves each call, so state it captures lasts across the walk.
  // The names are string literals, so a view kept after the walk stays valid.
  f(std::string_view("heistDataSO"), a.heistDataSO);
  f(std::string_view("megaHeistDataSO"), a.megaHeistDataSO);
  f(std::string_view("buildingsDataSO"), a.buildingsDataSO);
  f(std::string_view("shutdownDataSO"), a.shutdownDataSO);
  f(std::string_view("citiesMapSO"), a.citiesMapSO);
  f(std::string_view("botData"), a.botData);
  f(std::string_view("rentData"), a.rentData);
  f(std::string_view("artDataSO"), a.artDataSO);
  // A second call with the same type: the name is what keeps the two art files apart.
  f(std::string_view("artDataSOTest"), a.artDataSOTest);
  f(std::string_view("gameMultiplierDataSO"), a.gameMultiplierDataSO);
  f(std::string_view("highRollerMultiplierDataSO"), a.highRollerMultiplierDataSO);
  f(std::string_view("dailyRewardDataSO"), a.dailyRewardDataSO);
  f(std::string_view("rivalsDataSO"), a.rivalsDataSO);
  f(std::string_view("avatarDataSO"), a.avatarDataSO);
  f(std::string_view("tutorialDataSO"), a.tutorialDataSO);
  // The string must match the member letter for letter; the compiler does not compare them, and a
  // slip would make the loader look for another file.
  f(std::string_view("SFXDataSO"), a.SFXDataSO);
  f(std::string_view("shopDataSO"), a.shopDataSO);
  f(std::string_view("metrixSlugSO"), a.metrixSlugSO);
  f(std::string_view("specialOfferDataSO"), a.specialOfferDataSO);
  f(std::string_view("timelessImmediateDataSO"), a.timelessImmediateDataSO);
  f(std::string_view("boardRushDataSO"), a.boardRushDataSO);
  f(std::string_view("doubleRollDiceDataSO"), a.doubleRollDiceDataSO);
  f(std::string_view("levelUpDataSO"), a.levelUpDataSO);
  f(std::string_view("endlessOfferDataSO"), a.endlessOfferDataSO);
  f(std::string_view("endlessOfferDataSO_1"), a.endlessOfferDataSO_1);
  f(std::string_view("mixOfferDataSO"), a.mixOfferDataSO);
  f(std::string_view("tournamentSingleDataSO"), a.tournamentSingleDataSO);
  f(std::string_view("tournamentLeaderboardDataSO"), a.tournamentLeaderboardDataSO);
  f(std::string_view("albumDataSO"), a.albumDataSO);
  f(std::string_view("albumPackDataSO"), a.albumPackDataSO);
  f(std::string_view("quickWinDataSO"), a.quickWinDataSO);
  f(std::string_view("SurveyDataSO"), a.SurveyDataSO);
  f(std::string_view("cashGrabDataSO"), a.cashGrabDataSO);
  f(std::string_view("EventCalendarDataSO"), a.EventCalendarDataSO);
  f(std::string_view("colorWheelDataSO"), a.colorWheelDataSO);
  f(std::string_view("pawnDataSO"), a.pawnDataSO);
  f(std::string_view("botFriendDataSO"), a.botFriendDataSO);
  f(std::string_view("CommunityChestDataSO"), a.CommunityChestDataSO);
  f(std::string_view("PiggyBankDataSO"), a.PiggyBankDataSO);
  f(std::string_view("ShieldToDiceDataSO"), a.ShieldToDiceDataSO);
  f(std::string_view("tournamentPremiumDataSO"), a.tournamentPremiumDataSO);
  f(std::string_view("powerupDataSO"), a.powerupDataSO);
  // The per-city tables come after citiesMapSO, but loading them does not rely on that, as the
  // cross checks run once everything is loaded.
  f(std::string_view("colorTileDataSO"), a.colorTileDataSO);
  f(std::string_view("utilityTileDataSO"), a.utilityTileDataSO);
  f(std::string_view("goTileDataSO"), a.goTileDataSO);
  f(std::string_view("taxTileDataSO"), a.taxTileDataSO);
  f(std::string_view("railroadTileDataSO"), a.railroadTileDataSO);
  f(std::string_view("jailTileDataSO"), a.jailTileDataSO);
  // Last in the walk. A member added without a call in this list still compiles, but is never
  // loaded and stays default-constructed.
  f(std::string_view("chanceTileDataSO"), a.chanceTileDataSO);
}

// Loads every asset from `configDir`, then checks that the tables agree with
// each other (one entry per city everywhere, tables indexed by an
// enumeration complete). Returns the first error, naming the file and the
// JSON path; never throws. Unknown members are logged as warnings.
ConfigResult<ConfigAssets> LoadConfigAssets(const std::filesystem::path& configDir);

// Loads one asset file. The asset's name is the file name without extension.
template <typename T>
ConfigResult<T> LoadConfigAsset(const std::filesystem::path& file);

}  // namespace game::config
