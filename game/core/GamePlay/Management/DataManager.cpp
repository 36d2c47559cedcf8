#include "game/core/GamePlay/Management/DataManager.h"

#include <algorithm>
#include <type_traits>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/EventCalendarJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/MixedOfferPackData.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/ProcessServices.h"
#include "game/core/config/ConfigAssets.h"
#include "platform/fs/AppPaths.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/fs/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};

// What the document reset stores: an empty list, or the record as the feature
// creates it.
template <typename T>
std::shared_ptr<T> NewDefaultDocument(DataManager& /*manager*/) {
  return std::make_shared<T>();
}
template <>
std::shared_ptr<TournamentLeaderboardJsonData> NewDefaultDocument(DataManager& manager) {
  return std::make_shared<TournamentLeaderboardJsonData>(
      TournamentLeaderboardJsonData::Create(manager.Clock().Now(), manager.Rng()));
}
template <>
std::shared_ptr<FriendJsonData> NewDefaultDocument(DataManager& manager) {
  return std::make_shared<FriendJsonData>(FriendJsonData::Create(manager.Clock().Now()));
}

}  // namespace

DataManager::DataManager() = default;
DataManager::~DataManager() {
  if (ownPrefs_) engine::Registry::ClearIf(ownPrefs_.get());
}

DataManager* DataManager::Instance() {
  if (auto* live = engine::Registry::Get<DataManager>()) return live;
  engine::Log::Error("DataManager is null!");
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return nullptr;
  auto* manager = engine->CreateGameObject("DataManager")->AddComponent<DataManager>();
  // Inside a lifecycle batch it wakes later; it is the instance from now on.
  if (engine::Registry::Get<DataManager>() == nullptr) engine::Registry::Set<DataManager>(manager);
  return manager;
}

template <typename F>
void DataManager::ForEachDocument(F&& visit) {
  visit(kDocumentNames[0], FutureAttacks);
  visit(kDocumentNames[1], AttackReports);
  visit(kDocumentNames[2], BoardRentInfoJson);
  visit(kDocumentNames[3], TutorialInfoJson);
  visit(kDocumentNames[4], MixedOfferInfoJson);
  visit(kDocumentNames[5], ShopSpecialOfferInfoJson);
  visit(kDocumentNames[6], TournamentSingleJson);
  visit(kDocumentNames[7], TournamentLeaderboardJson);
  visit(kDocumentNames[8], AlbumJson);
  visit(kDocumentNames[9], QuickWinJson);
  visit(kDocumentNames[10], EventCalendarJson);
  visit(kDocumentNames[11], PawnJson);
  visit(kDocumentNames[12], FriendJson);
  visit(kDocumentNames[13], CommunityChestJson);
  visit(kDocumentNames[14], PiggyBankJson);
  visit(kDocumentNames[15], TournamentPremiumJson);
  visit(kDocumentNames[16], OnlineOfferJson);
}

void DataManager::EnsureServices() {
  if (servicesReady_) return;
  servicesReady_ = true;
  const platform::AppPaths* paths =
      processPaths_ ? processPaths_ : engine::Registry::Get<platform::AppPaths>();
  if (paths != nullptr && !paths->dataDir.empty()) {
    dataDir_ = paths->dataDir;
  } else {
    dataDir_ = platform::DataFolder::Default();
    engine::Log::Warning("No data folder registered; the player state lives in ",
                         dataDir_.string());
  }
  writer_ = processWriter_ ? processWriter_ : engine::Registry::Get<platform::BackgroundWriter>();
  prefs_ = engine::Registry::Get<platform::PlayerPrefs>();
  if (prefs_ == nullptr) {
    platform::DataFolder::Ensure(dataDir_);
    ownPrefs_ = std::make_unique<platform::PlayerPrefs>(dataDir_ / kPrefsFileName);
    // The registered writer outlives every store made here.
    if (writer_ != nullptr)
      ownPrefs_->SetBackgroundWriter(
          std::shared_ptr<platform::BackgroundWriter>(writer_, [](platform::BackgroundWriter*) {}));
    prefs_ = ownPrefs_.get();
    // Keys their owners read directly go to the same store.
    engine::Registry::Set<platform::PlayerPrefs>(prefs_);
  }
  dataService_ = std::make_unique<DataService>(dataDir_);
  dataService_->SetBackgroundWriter(writer_);
  SealLoginSavedInTheClear();
}

bool DataManager::IsLiveInstance() const {
  return !duplicate_ && engine::Registry::Get<DataManager>() == this;
}

platform::PlayerPrefs& DataManager::Prefs() {
  EnsureServices();
  return *prefs_;
}

engine::Clock& DataManager::Clock() {
  return engine().clock();
}

engine::Random& DataManager::Rng() {
  return engine().random();
}

DataService& DataManager::dataService() {
  EnsureServices();
  return *dataService_;
}

const std::filesystem::path& DataManager::dataDir() {
  EnsureServices();
  return dataDir_;
}

void DataManager::LoadAllData() {
  DataService& service = dataService();
  ForEachDocument([&](std::string_view name, auto& slot) {
    using Document = typename std::decay_t<decltype(slot)>::element_type;
    slot = service.LoadJson<Document>(std::string(name));
  });
  ApplyDocumentJournal();
}

void DataManager::CommitPlayerState() {
  platform::PlayerPrefs& prefs = Prefs();
  platform::json::OrderedJson journal = platform::json::OrderedJson::object();
  bool serialised = true;
  ForEachDocument([&](std::string_view name, auto& slot) {
    try {
      journal[std::string(name)] =
          slot ? platform::json::OrderedJson(*slot) : platform::json::OrderedJson(nullptr);
    } catch (const std::exception& e) {
      engine::Log::Error("Commit: the document ", name, " does not serialise: ", e.what());
      serialised = false;
    }
  });
  std::optional<std::string> sealed;
  if (serialised)
    sealed = dataService().SealText(
        journal.dump(-1, ' ', false, platform::json::OrderedJson::error_handler_t::replace));
  if (!sealed) {
    // Without a journal the preferences still commit first, as in every save.
    engine::Log::Error(
        "Commit without a journal: a kill before the documents are written "
        "leaves them older than the preferences");
    SavePlayerState(true);
    return;
  }
  prefs.SetString(kDocumentJournalKey, *sealed);
  if (!prefs.Save()) {
    // Nothing of this commit is durable; the journal stays pending with the
    // rest and goes out with the next save that succeeds.
    engine::Log::Error("Commit: the preferences store did not save");
    return;
  }
  // The commit is durable now; the journal goes once the documents it holds
  // are written: on the writer, after their writes, off the frame.
  SaveAllData();
  if (writer_ != nullptr && !prefs.CommitsOn(writer_)) writer_->Flush();
  prefs.DeleteKey(kDocumentJournalKey);
  prefs.SaveBehindWrites();
}

void DataManager::ApplyDocumentJournal() {
  platform::PlayerPrefs& prefs = Prefs();
  const std::string sealed = prefs.GetString(kDocumentJournalKey, "");
  if (sealed.empty()) return;
  std::optional<std::string> text = dataService().OpenSealedText(sealed);
  platform::json::Json journal;
  if (text) {
    try {
      journal = platform::json::Json::parse(*text);
    } catch (const std::exception& e) {
      engine::Log::Error("The document journal does not parse: ", e.what());
    }
  }
  if (!journal.is_object()) {
    engine::Log::Error("The document journal is unreadable; the documents stay as loaded");
    prefs.DeleteKey(kDocumentJournalKey);
    prefs.Save();
    return;
  }
  ForEachDocument([&](std::string_view name, auto& slot) {
    using Document = typename std::decay_t<decltype(slot)>::element_type;
    auto entry = journal.find(std::string(name));
    if (entry == journal.end()) return;
    try {
      slot = entry->is_null() ? nullptr : std::make_shared<Document>(entry->get<Document>());
    } catch (const std::exception& e) {
      engine::Log::Error("The journal's ", name, " does not read (", e.what(),
                         "); the file's version is kept");
    }
  });
  // The journal's state goes to the files before the journal is dropped.
  SaveAllData();
  if (writer_ != nullptr) writer_->Flush();
  prefs.DeleteKey(kDocumentJournalKey);
  prefs.Save();
  engine::Log::Info("A commit cut short was completed from its journal");
}

void DataManager::SaveAllData() {
  // A preferences store that could not be opened holds a game the saved one
  // was never read into: the saved documents are left alone with it (the
  // store has said that progress cannot be saved).
  if (!Prefs().CanSave()) return;
  DataService& service = dataService();
  ForEachDocument([&](std::string_view name, auto& slot) {
    // A failure is logged by the service; the next save tries again.
    service.SaveJson(slot, std::string(name));
  });
}

void DataManager::DeleteAllFiles() {
  ForEachDocument([&](std::string_view, auto& slot) {
    using Document = typename std::decay_t<decltype(slot)>::element_type;
    slot = NewDefaultDocument<Document>(*this);
  });
  // The reset follows a wipe of the preferences store: cached values from
  // before it must not be served again.
  ClearValueCaches();
  SaveAllData();
}

void DataManager::DeleteAllPreferences() {
  Prefs().DeleteAll();
  ClearValueCaches();
}

void DataManager::SetConfigAssets(std::shared_ptr<const config::ConfigAssets> assets) {
  configAssets_ = std::move(assets);
#define GAME_DATA_MANAGER_ASSIGN(type, field) \
  field = configAssets_ ? &configAssets_->field : nullptr;
  GAME_DATA_MANAGER_REGISTRY(GAME_DATA_MANAGER_ASSIGN)
#undef GAME_DATA_MANAGER_ASSIGN
}

void DataManager::UseProcessServices(const ProcessServices& services) {
  processPaths_ = services.paths;
  processWriter_ = services.writer;
  testerBuild = services.testerTools != nullptr;
  SetConfigAssets(services.assets);
}

int DataManager::TesterSwitch(const char* key, int releaseValue) {
  return testerBuild ? Prefs().GetInt(key, releaseValue) : releaseValue;
}

const config::ArtDataSO* DataManager::GetArtDataSO() {
  return GetTestCityOrder() != 0 ? artDataSOTest : artDataSO;
}

const config::GameMultiplierDataSO* DataManager::GetMultiplierDataSO() {
  // The controller lives with the gameplay scene's hub, so none is found
  // outside it.
  const GameManager* hub = GameManager::instance();
  const IHighRollerController* highRoller = hub != nullptr ? hub->highRollerController : nullptr;
  return highRoller != nullptr && highRoller->isRunning ? highRollerMultiplierDataSO
                                                        : gameMultiplierDataSO;
}

bool DataManager::CanUseFeature(FeatureUnlockVersion featureUnlockVersion) {
  return GetInstallGameVersion() >= static_cast<int>(featureUnlockVersion);
}

void DataManager::SavePlayerState(bool wait) {
  // The preferences first: a wallet change must never be lost while the
  // documents that go with it are kept.
  platform::PlayerPrefs& prefs = Prefs();
  if (wait) {
    prefs.Save();
  } else {
    prefs.SaveAsync();
  }
  SaveAllData();
  if (wait && writer_ != nullptr) writer_->Flush();
}

engine::Routine DataManager::SaveCycle() {
  while (true) {
    co_await engine::WaitRealtime(std::max(1, SaveIntervalInSeconds));
    SavePlayerState(false);
  }
}

void DataManager::SaveOnExit(const char* occasion) {
  if (!IsLiveInstance()) return;
  SavePlayerState(true);
  engine::Log::Info("Save data - ", occasion);
}

void DataManager::Awake() {
  DataManager* live = engine::Registry::Get<DataManager>();
  if (live != nullptr && live != this) {
    // Only the first instance is ever used; a later one goes away at once and
    // touches nothing.
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  engine::Registry::Set<DataManager>(this);
  engine().DontDestroyOnLoad(&gameObject());
  EnsureServices();
  // Leftovers of a write cut short by a crash; no write of ours runs yet.
  dataService_->RemoveLeftovers();
}

void DataManager::OnEnable() {
  if (!IsLiveInstance()) return;
  LoadAllData();
  engine::Log::Info("Load data - OnEnable");
}

void DataManager::Start() {
  if (!IsLiveInstance()) return;
  StartCoroutine(saveCycle_, SaveCycle());
}

void DataManager::OnDisable() {
  SaveOnExit("OnDisable");
}

void DataManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveOnExit("OnApplicationFocus");
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) SaveOnExit("OnApplicationPause");
}

void DataManager::OnApplicationQuit() {
  SaveOnExit("OnApplicationQuit");
}

void DataManager::OnDestroy() {
  if (writer_ != nullptr) writer_->Flush();
  engine::Registry::ClearIf(this);
  if (ownPrefs_) engine::Registry::ClearIf(ownPrefs_.get());
}

}  // namespace game
