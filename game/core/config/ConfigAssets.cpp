/*
 * Turns the configuration folder into one filled ConfigAssets, or into the first error met. Each
 * field is visited in turn: its name gives the file, the text is read and parsed, and the result
 * is moved into the field. Only when every file has loaded are the tables checked against each
 * other. Standard exceptions thrown during these steps become errors in the result.
 */
#include "game/core/config/ConfigAssets.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>

#include "game/core/config/ConfigValidation.h"
#include "game/core/config/StrictReader.h"

namespace game::config {
namespace {

// A file that cannot be opened gives nullopt; an empty file gives an empty string, which goes on
// to the parser. Binary mode keeps the bytes as stored, with no line-end translation.
std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

template <typename T>
ConfigResult<T> LoadConfigAsset(const std::filesystem::path& file) {
  // Made before the try block because the handler needs it too.
  const std::string label = file.string();
  try {
    auto text = ReadFileText(file);
    if (!text) return ConfigResult<T>::Fail(ConfigError{label, "", "cannot read the file"});
    auto result = ParseConfigAsset<T>(*text, label);
    // Set after parsing, since the object does not exist before. heistDataSO.json gives the name
    // heistDataSO, which also tells apart two assets of one type.
    if (result) result.value().name = file.stem().string();
    return result;
  } catch (const std::exception& e) {
    return ConfigResult<T>::Fail(
        ConfigError{label, "", std::string("unexpected error: ") + e.what()});
  }
}

ConfigResult<ConfigAssets> LoadConfigAssets(const std::filesystem::path& configDir) {
  try {
    ConfigAssets assets;
    std::optional<ConfigError> error;
    VisitConfigAssets(assets, [&](std::string_view field, auto& asset) {
      // The visitor cannot be stopped early, so after a failure the remaining calls do nothing and
      // the first error is kept.
      if (error) return;
      using Asset = std::decay_t<decltype(asset)>;
      // For the field artDataSOTest this loads artDataSOTest.json from configDir.
      auto result = LoadConfigAsset<Asset>(configDir / (std::string(field) + ".json"));
      if (result)
        asset = std::move(result).value();
      else
        error = result.error();
    });
    // Skipped after a load error: the unread assets would still be default-constructed, and
    // checking them could replace the real cause.
    if (!error) error = ValidateConfigAssets(assets, configDir.string());
    if (error) return ConfigResult<ConfigAssets>::Fail(*error);
    return ConfigResult<ConfigAssets>::Ok(std::move(assets));
  } catch (const std::exception& e) {
    return ConfigResult<ConfigAssets>::Fail(
        ConfigError{configDir.string(), "", std::string("unexpected error: ") + e.what()});
  }
}

// Every asset type can also be loaded on its own.
#define GAME_CONFIG_INSTANTIATE(Type) \
  template ConfigResult<Type> LoadConfigAsset<Type>(const std::filesystem::path&);
// The template body lives in this source file, so other files can link only against the types
// listed here. A type used by two fields, such as ArtDataSO, is listed once, as a repeated
// explicit instantiation is an error.
GAME_CONFIG_INSTANTIATE(HeistDataSO)
GAME_CONFIG_INSTANTIATE(MegaHeistDataSO)
GAME_CONFIG_INSTANTIATE(BuildingsDataSO)
GAME_CONFIG_INSTANTIATE(ShutdownDataSO)
GAME_CONFIG_INSTANTIATE(CitiesMapSO)
GAME_CONFIG_INSTANTIATE(BotDataSO)
GAME_CONFIG_INSTANTIATE(RentDataSO)
GAME_CONFIG_INSTANTIATE(ArtDataSO)
GAME_CONFIG_INSTANTIATE(GameMultiplierDataSO)
GAME_CONFIG_INSTANTIATE(DailyRewardDataSO)
GAME_CONFIG_INSTANTIATE(RivalsDataSO)
GAME_CONFIG_INSTANTIATE(AvatarDataSO)
GAME_CONFIG_INSTANTIATE(TutorialDataSO)
GAME_CONFIG_INSTANTIATE(SFXDataSO)
GAME_CONFIG_INSTANTIATE(ShopDataSO)
GAME_CONFIG_INSTANTIATE(MetrixSlugSO)
GAME_CONFIG_INSTANTIATE(SpecialOfferDataSO)
GAME_CONFIG_INSTANTIATE(TimelessImmediateDataSO)
GAME_CONFIG_INSTANTIATE(BoardRushDataSO)
GAME_CONFIG_INSTANTIATE(DoubleRollDiceDataSO)
GAME_CONFIG_INSTANTIATE(LevelUpDataSO)
GAME_CONFIG_INSTANTIATE(EndlessOfferDataSO)
GAME_CONFIG_INSTANTIATE(MixOfferDataSO)
GAME_CONFIG_INSTANTIATE(TournamentSingleDataSO)
GAME_CONFIG_INSTANTIATE(TournamentLeaderboardDataSO)
GAME_CONFIG_INSTANTIATE(AlbumDataSO)
GAME_CONFIG_INSTANTIATE(AlbumPackDataSO)
GAME_CONFIG_INSTANTIATE(QuickWinDataSO)
GAME_CONFIG_INSTANTIATE(SurveyDataSO)
GAME_CONFIG_INSTANTIATE(CashGrabDataSO)
GAME_CONFIG_INSTANTIATE(EventCalendarDataSO)
GAME_CONFIG_INSTANTIATE(ColorWheelDataSO)
GAME_CONFIG_INSTANTIATE(PawnDataSO)
GAME_CONFIG_INSTANTIATE(BotFriendDataSO)
GAME_CONFIG_INSTANTIATE(CommunityChestDataSO)
GAME_CONFIG_INSTANTIATE(PiggyBankDataSO)
GAME_CONFIG_INSTANTIATE(ShieldToDiceDataSO)
GAME_CONFIG_INSTANTIATE(TournamentPremiumDataSO)
GAME_CONFIG_INSTANTIATE(PowerupDataSO)
GAME_CONFIG_INSTANTIATE(ColorTileDataSO)
GAME_CONFIG_INSTANTIATE(UtilityTileDataSO)
GAME_CONFIG_INSTANTIATE(GoTileDataSO)
GAME_CONFIG_INSTANTIATE(TaxTileDataSO)
GAME_CONFIG_INSTANTIATE(RailroadTileDataSO)
GAME_CONFIG_INSTANTIATE(JailTileDataSO)
GAME_CONFIG_INSTANTIATE(ChanceTileDataSO)
#undef GAME_CONFIG_INSTANTIATE

}  // namespace game::config
