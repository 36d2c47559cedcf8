/*
 * Defines enumerations together with the EnumTraits tables that give generic code their type name
 * and list of values at compile time. Each enumeration and its table are separate lists kept in
 * step by hand, so a new enumerator has to be entered in both. In every table here the entries run
 * in numeric order from 0, so an entry's position equals its value.
 */
#pragma once
// Enumerations that configuration records of several features share. Values
// are fixed: saved documents and configuration files depend on them.

#include <array>
#include <cstdint>

#include "game/core/config/EnumTraits.h"

namespace game::config {

// None is a real enumerator with a table entry, so the eight power-ups take 0 to 7 and the table's
// size is 9.
enum class PowerUpType : int32_t {
  MegaHeist = 0,
  CashGrab = 1,
  RollMatch = 2,
  RentFrenzy = 3,
  BoardRush = 4,
  HighRoller = 5,
  LandmarkRush = 6,
  BuilderBash = 7,
  None = 8,
};

// None sits at 15, after pawns 0 to 14. A further pawn would have to take 16, since moving None
// would change what a stored 15 means.
enum class PawnType : int32_t {
  Hat = 0,
  WheelBarrow = 1,
  Train = 2,
  Iron = 3,
  Car = 4,
  Cannon = 5,
  Gramophone = 6,
  SewingMachine = 7,
  Dog = 8,
  Duck = 9,
  TeaPot = 10,
  Penguin = 11,
  GrandoraStatue = 12,
  GrandoraBust = 13,
  Thimble = 14,
  None = 15,
};

// The kind of an album pack.
enum class AlbumType : int32_t { Basic = 0, Standard = 1, Pro = 2, Golden = 3 };

// The value is one less than the number of stars: ThreeStars is 2.
enum class AlbumCardRarity : int32_t { OneStar = 0, TwoStars = 1, ThreeStars = 2, FourStars = 3 };

// Index of a cash package in a city's shop list.
enum class StoreCashPackage : int32_t {
  // Counts from zero, so the third package is at index 2.
  First = 0,
  Second = 1,
  Third = 2,
  Fourth = 3,
  Fifth = 4,
  Sixth = 5,
};

enum class RewardItems : int32_t {
  Dice = 0,
  Money = 1,
  PowerUp = 2,
  Album = 3,
  Pawn = 4,
  LiveOps = 5
};

enum class LiveOpsRewardType : int32_t { Premium = 0 };

// A specialisation has to be seen before the first use that would instantiate the primary
// template; standing beside its enumeration, it reaches every file that includes this header.
template <>
struct EnumTraits<PowerUpType> {
  static constexpr std::string_view name = "PowerUpType";
  // The array's length is deduced from the list, so an enumerator left out here raises no compile
  // error; the table is merely shorter.
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(PowerUpType, MegaHeist),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, CashGrab),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, RollMatch),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, RentFrenzy),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, BoardRush),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, HighRoller),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, LandmarkRush),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, BuilderBash),
      GAME_CONFIG_ENUM_VALUE(PowerUpType, None),
  };
};

template <>
struct EnumTraits<PawnType> {
  static constexpr std::string_view name = "PawnType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(PawnType, Hat),
      GAME_CONFIG_ENUM_VALUE(PawnType, WheelBarrow),
      GAME_CONFIG_ENUM_VALUE(PawnType, Train),
      GAME_CONFIG_ENUM_VALUE(PawnType, Iron),
      GAME_CONFIG_ENUM_VALUE(PawnType, Car),
      GAME_CONFIG_ENUM_VALUE(PawnType, Cannon),
      GAME_CONFIG_ENUM_VALUE(PawnType, Gramophone),
      GAME_CONFIG_ENUM_VALUE(PawnType, SewingMachine),
      GAME_CONFIG_ENUM_VALUE(PawnType, Dog),
      GAME_CONFIG_ENUM_VALUE(PawnType, Duck),
      GAME_CONFIG_ENUM_VALUE(PawnType, TeaPot),
      GAME_CONFIG_ENUM_VALUE(PawnType, Penguin),
      GAME_CONFIG_ENUM_VALUE(PawnType, GrandoraStatue),
      GAME_CONFIG_ENUM_VALUE(PawnType, GrandoraBust),
      GAME_CONFIG_ENUM_VALUE(PawnType, Thimble),
      GAME_CONFIG_ENUM_VALUE(PawnType, None),
  };
};

template <>
struct EnumTraits<AlbumType> {
  static constexpr std::string_view name = "AlbumType";
  // The numbering matters to tables indexed by AlbumType: the colour wheel's albumRarityChance
  // holds Basic at 0 and Golden at 3.
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(AlbumType, Basic),
      GAME_CONFIG_ENUM_VALUE(AlbumType, Standard),
      GAME_CONFIG_ENUM_VALUE(AlbumType, Pro),
      GAME_CONFIG_ENUM_VALUE(AlbumType, Golden),
  };
};

template <>
struct EnumTraits<AlbumCardRarity> {
  static constexpr std::string_view name = "AlbumCardRarity";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(AlbumCardRarity, OneStar),
      GAME_CONFIG_ENUM_VALUE(AlbumCardRarity, TwoStars),
      GAME_CONFIG_ENUM_VALUE(AlbumCardRarity, ThreeStars),
      GAME_CONFIG_ENUM_VALUE(AlbumCardRarity, FourStars),
  };
};

template <>
struct EnumTraits<StoreCashPackage> {
  static constexpr std::string_view name = "StoreCashPackage";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(StoreCashPackage, First),
      GAME_CONFIG_ENUM_VALUE(StoreCashPackage, Second),
      GAME_CONFIG_ENUM_VALUE(StoreCashPackage, Third),
      GAME_CONFIG_ENUM_VALUE(StoreCashPackage, Fourth),
      GAME_CONFIG_ENUM_VALUE(StoreCashPackage, Fifth),
      GAME_CONFIG_ENUM_VALUE(StoreCashPackage, Sixth),
  };
};

template <>
struct EnumTraits<RewardItems> {
  static constexpr std::string_view name = "RewardItems";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(RewardItems, Dice),    GAME_CONFIG_ENUM_VALUE(RewardItems, Money),
      GAME_CONFIG_ENUM_VALUE(RewardItems, PowerUp), GAME_CONFIG_ENUM_VALUE(RewardItems, Album),
      GAME_CONFIG_ENUM_VALUE(RewardItems, Pawn),    GAME_CONFIG_ENUM_VALUE(RewardItems, LiveOps),
  };
};

template <>
struct EnumTraits<LiveOpsRewardType> {
  static constexpr std::string_view name = "LiveOpsRewardType";
  // The braces hold one entry, so an array of length 1 is deduced.
  static constexpr std::array values = {GAME_CONFIG_ENUM_VALUE(LiveOpsRewardType, Premium)};
};

}  // namespace game::config
