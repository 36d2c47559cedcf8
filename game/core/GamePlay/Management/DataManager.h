#pragma once
// The registry fields of the configuration assets, in registry order: X(type, field).
// clang-format off
#define GAME_DATA_MANAGER_REGISTRY(X) \
  X(HeistDataSO, heistDataSO) \
  X(MegaHeistDataSO, megaHeistDataSO) \
  X(BuildingsDataSO, buildingsDataSO) \
  X(ShutdownDataSO, shutdownDataSO) \
  X(CitiesMapSO, citiesMapSO) \
  X(BotDataSO, botData) \
  X(RentDataSO, rentData) \
  X(ArtDataSO, artDataSO) \
  X(ArtDataSO, artDataSOTest) \
  X(GameMultiplierDataSO, gameMultiplierDataSO) \
  X(GameMultiplierDataSO, highRollerMultiplierDataSO) \
  X(DailyRewardDataSO, dailyRewardDataSO) \
  X(RivalsDataSO, rivalsDataSO) \
  X(AvatarDataSO, avatarDataSO) \
  X(TutorialDataSO, tutorialDataSO) \
  X(SFXDataSO, SFXDataSO) \
  X(ShopDataSO, shopDataSO) \
  X(MetrixSlugSO, metrixSlugSO) \
  X(SpecialOfferDataSO, specialOfferDataSO) \
  X(TimelessImmediateDataSO, timelessImmediateDataSO) \
  X(BoardRushDataSO, boardRushDataSO) \
  X(DoubleRollDiceDataSO, doubleRollDiceDataSO) \
  X(LevelUpDataSO, levelUpDataSO) \
  X(EndlessOfferDataSO, endlessOfferDataSO) \
  X(EndlessOfferDataSO, endlessOfferDataSO_1) \
  X(MixOfferDataSO, mixOfferDataSO) \
  X(TournamentSingleDataSO, tournamentSingleDataSO) \
  X(TournamentLeaderboardDataSO, tournamentLeaderboardDataSO) \
  X(AlbumDataSO, albumDataSO) \
  X(AlbumPackDataSO, albumPackDataSO) \
  X(QuickWinDataSO, quickWinDataSO) \
  X(SurveyDataSO, SurveyDataSO) \
  X(CashGrabDataSO, cashGrabDataSO) \
  X(EventCalendarDataSO, EventCalendarDataSO) \
  X(ColorWheelDataSO, colorWheelDataSO) \
  X(PawnDataSO, pawnDataSO) \
  X(BotFriendDataSO, botFriendDataSO) \
  X(CommunityChestDataSO, CommunityChestDataSO) \
  X(PiggyBankDataSO, PiggyBankDataSO) \
  X(ShieldToDiceDataSO, ShieldToDiceDataSO) \
  X(TournamentPremiumDataSO, tournamentPremiumDataSO) \
  X(PowerupDataSO, powerupDataSO)
// clang-format on

// The player state store: one instance for the whole process. It holds the 17
// saved documents of the feature models (loaded when enabled, written by the
// save cycle every SaveIntervalInSeconds and whenever the app may go away),
// the registry of configuration assets, and the preference-key accessors with
// their value caches (declared in DataManagerKeys.inc).
//
// Services it uses, looked up in the engine registry when it wakes:
// platform::AppPaths (data folder; the user's data folder when absent),
// platform::PlayerPrefs (the preferences store; one is opened in the data
// folder when absent) and, optionally, platform::BackgroundWriter (then saves
// hand their file writes to it and the frame does no disk work).

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/DataService.h"
#include "game/core/GamePlay/Pictures/PlayerPicture.h"

namespace platform {
struct AppPaths;
class BackgroundWriter;
class PlayerPrefs;
}  // namespace platform

namespace game {
struct ProcessServices;
namespace config {
struct ConfigAssets;
#define GAME_DATA_MANAGER_DECLARE(type, field) struct type;
GAME_DATA_MANAGER_REGISTRY(GAME_DATA_MANAGER_DECLARE)
#undef GAME_DATA_MANAGER_DECLARE
}  // namespace config

// The document records; each record's header says its shape.
struct AlbumJsonData;
struct AttackReport;
struct CommunityChestJsonData;
struct EventCalendarJsonData;
struct FriendJsonData;
struct MixedOfferPackData;
struct OnlineOfferJsonData;
struct PawnJsonData;
struct PendingRewardsJsonData;
struct PendingRewardSet;
struct PiggyBankJsonData;
struct QuickWinJsonData;
struct RentInfo;
struct ShopSpecialOfferPackData;
struct TournamentLeaderboardJsonData;
struct TournamentPremiumJsonData;
struct TournamentSingleJsonData;
struct TutorialInfo;

class DataManager : public engine::Component {
 public:
  // Install versions from which a feature is open to older installs.
  enum class FeatureUnlockVersion { Tournament = 15, Album = 16 };

  // The document names, in load and save order; the file of each is the name + ".json".
  static constexpr std::array<std::string_view, 17> kDocumentNames = {"FutureAttacks",
                                                                      "AttackReports",
                                                                      "BoardRentInfo",
                                                                      "TutorialInfo",
                                                                      "MixedOfferInfoJson",
                                                                      "ShopSpecialOfferInfoJson",
                                                                      "TournamentSingleInfo",
                                                                      "TournamentLeaderboardInfo",
                                                                      "AlbumInfo",
                                                                      "QuickWinInfo",
                                                                      "EventCalendarInfo",
                                                                      "PawnInfo",
                                                                      "FriendInfo",
                                                                      "CommunityChest",
                                                                      "PiggyBank",
                                                                      "TournamentPremiumInfo",
                                                                      "OnlineOffer"};

  // The file name of the preferences store opened when none is registered.
  static constexpr const char* kPrefsFileName = "PlayerPrefs.sqlite";

  DataManager();
  ~DataManager() override;

  // The live instance. When there is none, logs "DataManager is null!" and
  // creates one on a new object "DataManager" (its configuration registry is
  // empty). Nothing only when no engine runs.
  static DataManager* Instance();

  // Seconds between two runs of the save cycle (read anew before every wait).
  int SaveIntervalInSeconds = 60;

  // --- documents (each the in-memory document, or nothing) -----------------
  std::shared_ptr<std::vector<AttackReport>> FutureAttacks;
  std::shared_ptr<std::vector<AttackReport>> AttackReports;
  std::shared_ptr<std::vector<RentInfo>> BoardRentInfoJson;
  std::shared_ptr<std::vector<TutorialInfo>> TutorialInfoJson;
  std::shared_ptr<std::vector<MixedOfferPackData>> MixedOfferInfoJson;
  std::shared_ptr<std::vector<ShopSpecialOfferPackData>> ShopSpecialOfferInfoJson;
  std::shared_ptr<TournamentSingleJsonData> TournamentSingleJson;
  std::shared_ptr<TournamentLeaderboardJsonData> TournamentLeaderboardJson;
  std::shared_ptr<AlbumJsonData> AlbumJson;
  std::shared_ptr<QuickWinJsonData> QuickWinJson;
  std::shared_ptr<EventCalendarJsonData> EventCalendarJson;
  std::shared_ptr<PawnJsonData> PawnJson;
  std::shared_ptr<FriendJsonData> FriendJson;
  std::shared_ptr<CommunityChestJsonData> CommunityChestJson;
  std::shared_ptr<PiggyBankJsonData> PiggyBankJson;
  std::shared_ptr<TournamentPremiumJsonData> TournamentPremiumJson;
  std::shared_ptr<OnlineOfferJsonData> OnlineOfferJson;

  // Reads every document from its file; a missing or unreadable file leaves
  // its slot empty.
  void LoadAllData();
  // Writes every slot (an empty one as the JSON text null); nothing while the
  // preferences store cannot save.
  void SaveAllData();
  // The document reset: a new default document in every slot (an empty list
  // for the list documents), then SaveAllData(). The value caches are cleared
  // too, since this follows a wipe of the preferences store.
  void DeleteAllFiles();
  // Wipes the whole preferences store and forgets the value caches with it.
  void DeleteAllPreferences();

  // --- configuration registry ----------------------------------------------
  // Each field points into the loaded assets; all are nothing until the scene
  // that creates the store hands them over (a late instance made by Instance()
  // has an empty registry).
#define GAME_DATA_MANAGER_FIELD(type, field) const config::type* field = nullptr;
  GAME_DATA_MANAGER_REGISTRY(GAME_DATA_MANAGER_FIELD)
#undef GAME_DATA_MANAGER_FIELD

  void SetConfigAssets(std::shared_ptr<const config::ConfigAssets> assets);
  // The process's folders and background writer (and its configuration), set
  // before the store wakes; without them the store looks them up in the
  // engine registry.
  void UseProcessServices(const ProcessServices& services);
  const std::shared_ptr<const config::ConfigAssets>& configAssets() const {
    return configAssets_;
  }
  // The city art: the test variant while "TestCityOrder" is not 0.
  const config::ArtDataSO* GetArtDataSO();
  // The high-roller ladder while a gameplay scene runs the high-roller event,
  // else the normal ladder.
  const config::GameMultiplierDataSO* GetMultiplierDataSO();

  // true when the stored install version is at least the feature's.
  bool CanUseFeature(FeatureUnlockVersion featureUnlockVersion);

  // The testers' switches ("CustomDiceTest", "InstantHeistAndShutdown",
  // "RailroadTileActive", "TestCommunityChestProgress", ...) steer play only
  // in a tester build: a release build reads every one as `releaseValue`,
  // whatever is stored. Set from the process's services (a tester build has
  // its tools there); a store without them is a release build's.
  bool testerBuild = false;
  int TesterSwitch(const char* key, int releaseValue);

  // --- services for the key accessors --------------------------------------
  platform::PlayerPrefs& Prefs();
  engine::Clock& Clock();
  engine::Random& Rng();
  DataService& dataService();
  const std::filesystem::path& dataDir();

  // Writes the preferences store and then every document: the save cycle's
  // step. With `wait`, also waits until a background writer has the files on
  // disk (used when the app may go away).
  void SavePlayerState(bool wait);

  // The preference key that holds the document journal while a commit runs.
  static constexpr const char* kDocumentJournalKey = "DocumentJournal";
  // Saves everything now as one step: a process killed at any moment of it
  // leaves the preferences and every document as they were before or as they
  // are now, never a mix. For grants, whose effects may lie in both. The
  // documents go into the preferences store's commit as an encrypted journal
  // first, are then written to their files and the journal is dropped; a
  // journal found at the next load is the committed state and replaces what
  // the files hold. Waits until everything is on disk.
  void CommitPlayerState();

  // --- profile pictures (PNG files under "Pictures" in the data folder) -----
  enum class TempProfile { None = 0, TournamentLeaderboard = 1, TournamentPremium = 2 };
  // The player's own picture's name.
  static constexpr const char* ProfilePictureFileName = "ProfilePicture";
  // "Pictures" for None, else "Pictures/" + the type's name.
  static std::string GetPicturesFolder(TempProfile type);
  // The file of a picture (`fileName` + ".png") in the type's folder; the
  // folder is made when missing.
  std::string GetPath(const std::string& fileName, TempProfile type);
  // The PNG bytes of the player's own picture file (for the upload), or
  // nothing (logged) when there is none.
  std::optional<std::string> LoadProfilePictureBytes(TempProfile type);
  // Deletes and recreates the type's picture folder (downloaded pictures of
  // other players) and forgets the downloads in progress; a failure is logged
  // as "Failed to clear temp pictures: ...".
  void ClearTempPictures(TempProfile type);
  // Writes the player's own picture as "ProfilePicture" and keeps it cached
  // (even when the write failed).
  void SaveProfileTexture(const engine::RgbaImage& profilePicture, TempProfile type);
  // The player's own picture: the cache, else the file; nothing when none.
  std::optional<PlayerPicture> LoadProfilePicture(TempProfile type);
  // The player's own display picture: the own picture for avatar index -1
  // (empty when there is no file), else the avatar's sprite key.
  PlayerPicture GetProfileSprite();
  bool PlayerHasCustomProfile() {
    return GetAvatarIndex() == -1;
  }
  // Another player's picture: the avatar for an index other than -1; else the
  // downloaded file, or the first avatar now and the round 500 x 500 download
  // later through `onDownloaded`. Every caller that asked while one download
  // of the name runs is called back when it ends well.
  PlayerPicture LoadUserProfilePicture(const std::string& profileName, int avatarIndex,
                                       std::function<void(const PlayerPicture&)> onDownloaded,
                                       TempProfile type);
  // Downloads a picture by its backend name (the request pipeline's picture
  // GET, set by the composition root); none: pictures are not downloaded.
  using PictureDownload = std::function<engine::Routine(
      const std::string& profileName, std::function<void(const engine::RgbaImage&)> onSucceeded,
      std::function<void(const std::string&)> onFailed)>;
  PictureDownload downloadPicture;
  // The file name for a backend picture name: the name itself when it is made
  // of letters, digits, '_' and '-' (at most 64), else a digest of it, so no
  // name leaves the picture folder.
  static std::string PictureFileName(const std::string& profileName);
  // The names being downloaded.
  std::vector<std::string> DownloadingPictures() const;

  // --- preference-key accessors and value caches ----------------------------
  // (among them ClearValueCaches(), which the document reset calls)
#include "game/core/GamePlay/Management/DataManagerKeys.inc"

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  template <typename F>
  void ForEachDocument(F&& visit);
  // Replaces the loaded documents with a journal left by a commit that was cut
  // short, writes them and drops the journal.
  void ApplyDocumentJournal();
  void EnsureServices();
  // A login token an older build saved in the clear is sealed and committed
  // as soon as the store is open, not only once something reads it.
  void SealLoginSavedInTheClear();
  bool IsLiveInstance() const;
  void SaveOnExit(const char* occasion);
  engine::Routine SaveCycle();
  std::optional<std::string> LoadTextureBytesFromDisk(const std::string& filePath);
  std::optional<engine::RgbaImage> LoadTextureFromDisk(const std::string& filePath);
  bool SaveTextureToDisk(const engine::RgbaImage& texture, const std::string& filePath);
  std::optional<engine::RgbaImage> LoadProfileTexture(TempProfile type);
  void DownloadUserProfilePicture(const std::string& profileName,
                                  std::function<void(const PlayerPicture&)> onDownloaded,
                                  TempProfile type);
  struct PictureDownloadState {
    std::vector<std::function<void(const PlayerPicture&)>> callbacks;
    engine::RoutineHandle routine;
  };

  bool duplicate_ = false;
  bool servicesReady_ = false;
  std::filesystem::path dataDir_;
  const platform::AppPaths* processPaths_ = nullptr;
  platform::BackgroundWriter* processWriter_ = nullptr;
  std::unique_ptr<platform::PlayerPrefs> ownPrefs_;
  platform::PlayerPrefs* prefs_ = nullptr;
  platform::BackgroundWriter* writer_ = nullptr;
  std::unique_ptr<DataService> dataService_;
  std::shared_ptr<const config::ConfigAssets> configAssets_;
  engine::RoutineHandle saveCycle_;
  std::optional<PlayerPicture> cachedPlayerProfile_;
  std::map<std::string, PictureDownloadState> currentlyDownloadingImages_;
};

}  // namespace game
