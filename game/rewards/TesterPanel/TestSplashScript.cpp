/*
 * Edits a working copy of the player's stored state and then restarts the game with it. Opening
 * fills the working values through LoadValues and pushes them to the controls with ShowValues; the
 * change handlers alter these values without storing them, and StartGame clamps and stores them.
 * Restart is the common end of StartGame, ConfirmClearData and RestartTesterMode: it saves and
 * reloads the splash scene. Album, friend, chest and tutorial actions skip this route and act on
 * the other features at once. DataManager and GameManager are looked up on each use, and steps
 * lacking the one they need are skipped.
 */
#include "game/rewards/TesterPanel/TestSplashScript.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Features/BackendFeatures.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// Accepts a number only if it fills the whole text. Empty text, "12a", a value too large for T
// and, for an unsigned T, "-5" give nullopt.
template <typename T>
std::optional<T> Parse(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Written without notifying, so filling a field does not run its change handler again.
void Show(engine::ui::InputField* field, const std::string& text) {
  if (field != nullptr) field->SetTextWithoutNotify(text);
}

void Set(engine::ui::Toggle* toggle, bool on) {
  if (toggle != nullptr) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

DataManager* TestSplashScript::Data() const {
  return DataManager::Instance();
}

void TestSplashScript::Opening() {
  GameManager* hub = GameManager::instance();
  const bool tutorial = hub && hub->tutorialManager && hub->tutorialManager->IsActive();
  if (closeBtnGO != nullptr) closeBtnGO->SetActive(!tutorial);
  if (clearDataConfirm != nullptr) clearDataConfirm->SetActive(false);
  LoadValues();
  ShowValues();
  if (DataManager* data = Data()) {
    // Stored and flushed on opening, not at StartGame. The flag stays until RestartTesterMode
    // deletes it or ConfirmClearData removes all preferences.
    data->Prefs().SetInt(testModeKey, 1);
    data->Prefs().Flush();
  }
  Vevivediv::SendCustomEvent("TesterMode/Enter", VevivedivMap::object());
}

void TestSplashScript::LoadValues() {
  DataManager* data = Data();
  if (data == nullptr) return;
  // The last level's threshold is the XP limit, which relies on the levels being sorted by
  // xpNeeded. With no levels the limit is 0.
  maxXpAmount = data->levelUpDataSO && !data->levelUpDataSO->levelUpDatas.empty()
                    ? data->levelUpDataSO->levelUpDatas.back().xpNeeded
                    : 0;
  cityIndex = data->GetCityLevel();
  moneyAmount = data->GetTotalMoney();
  diceAmount = data->GetTotalDice();
  xpAmount = data->GetXP();
  // Any scale other than 1 counts as fast, although StartGame sets 2.
  fastGame = engine().clock().timeScale() != 1;
  platform::PlayerPrefs& prefs = data->Prefs();
  analyticsActive = prefs.GetInt(AnalyticsActiveKey, 0) == 1;
  customDice = prefs.GetInt(CustomDiceKey, 0) == 1;
  logActive = prefs.GetInt(LogActiveKey, 1) == 1;
  railroadTileActive = prefs.GetInt(railroadTileActiveKey, 1) == 1;
  instantHeistAndShutdown = prefs.GetInt(instantHeistAndShutdownKey, 0) == 1;
  fpsCounterActive = prefs.GetInt(fpsCounterActiveKey, 1) != 0;
  // A negative stored progress means the override is off; 0 is a valid value.
  const int progress = data->GetTestCommunityChestProgress();
  communityChestProgressActive = progress >= 0;
  communityChestProgressNumber = progress >= 0 ? progress : -1;
  albumPackCount = 1;
  finishAlbumSetNumber = 1;
}

void TestSplashScript::ShowValues() {
  ShowCity();
  Show(moneyInput, std::to_string(moneyAmount));
  Show(diceInput, std::to_string(diceAmount));
  Show(xpInput, std::to_string(xpAmount));
  Set(fastGameToggle, fastGame);
  Set(analyticsToggle, analyticsActive);
  Set(customeDiceToggle, customDice);
  Set(logToggle, logActive);
  Set(railroadTileActiveToggle, railroadTileActive);
  Set(instantHeistAndShutdownToggle, instantHeistAndShutdown);
  Set(fpsCounterToggle, fpsCounterActive);
  Set(communityChestProgressToggle, communityChestProgressActive);
  Show(albumPackCountInput, std::to_string(albumPackCount));
  Show(finishAlbumSetInput, std::to_string(finishAlbumSetNumber));
  // Setting the toggle silently skipped its handler, so it is called here to show or hide the
  // progress field and fill it.
  ToggleCommunityChestProgressMode(communityChestProgressActive);
}

void TestSplashScript::ShowCity() {
  if (cityText == nullptr) return;
  // An index without a name shows as a one-based number: index 4 with three names gives "5".
  const bool named = cityIndex >= 0 && cityIndex < static_cast<int>(cityNames.size());
  cityText->SetText(named ? cityNames[static_cast<std::size_t>(cityIndex)]
                          : std::to_string(cityIndex + 1));
}

void TestSplashScript::ChooseCity(int index) {
  // At least 1, because std::clamp needs its lower bound not above the upper; with no names the
  // index is 0.
  const int count = std::max<int>(1, static_cast<int>(cityNames.size()));
  cityIndex = std::clamp(index, 0, count - 1);
  ShowCity();
}

void TestSplashScript::MoneyValueChanges(const std::string& money) {
  // Text that does not parse keeps the last amount. The upper limit is applied in StartGame, not
  // while typing.
  if (auto value = Parse<uint64_t>(money)) moneyAmount = *value;
}
void TestSplashScript::MaxMoney() {
  moneyAmount = maxMoneyAmount;
  Show(moneyInput, std::to_string(moneyAmount));
}
void TestSplashScript::MinMoney() {
  moneyAmount = 0;
  Show(moneyInput, "0");
}
void TestSplashScript::DiceValueChanges(const std::string& dice) {
  if (auto value = Parse<int>(dice)) diceAmount = *value;
}
void TestSplashScript::MaxDice() {
  diceAmount = maxDiceAmount;
  Show(diceInput, std::to_string(diceAmount));
}
void TestSplashScript::MinDice() {
  diceAmount = 0;
  Show(diceInput, "0");
}
void TestSplashScript::XpValueChanges(const std::string& xp) {
  if (auto value = Parse<int>(xp)) xpAmount = *value;
}
void TestSplashScript::MaxXP() {
  xpAmount = maxXpAmount;
  Show(xpInput, std::to_string(xpAmount));
}
void TestSplashScript::MinXP() {
  xpAmount = 0;
  Show(xpInput, "0");
}

// Reports the switch at once, but the choice reaches the preferences in StartGame.
void TestSplashScript::ToggleGAEventMode(bool state) {
  analyticsActive = state;
  Vevivediv::SendCustomEvent(std::string("TesterMode/Analytics/") + (state ? "True" : "False"),
                             VevivedivMap::object());
}

void TestSplashScript::ToggleCommunityChestProgressMode(bool state) {
  communityChestProgressActive = state;
  if (communityChestProgressInput != nullptr)
    communityChestProgressInput->gameObject().SetActive(state);
  if (state) {
    const int stored = Data() ? Data()->GetTestCommunityChestProgress() : 0;
    // A stored -1, meaning off, becomes 0 as the starting value.
    communityChestProgressNumber = std::max(stored, 0);
    Show(communityChestProgressInput, std::to_string(communityChestProgressNumber));
  } else {
    communityChestProgressNumber = -1;
  }
}

void TestSplashScript::CommunityChestProgressValueChanges(const std::string& levelIndex) {
  const auto value = Parse<int>(levelIndex);
  // Text that is no number switches the override off; the toggle is set silently, so the field is
  // hidden here as well.
  if (!value) {
    communityChestProgressNumber = -1;
    Set(communityChestProgressToggle, false);
    communityChestProgressActive = false;
    if (communityChestProgressInput != nullptr)
      communityChestProgressInput->gameObject().SetActive(false);
    return;
  }
  // Kept within 0 to 9 and written back, so "12" shows as 9.
  communityChestProgressNumber = std::clamp(*value, 0, 9);
  Show(communityChestProgressInput, std::to_string(communityChestProgressNumber));
}

void TestSplashScript::SkipTutorialBtn() {
  GameManager* hub = GameManager::instance();
  if (hub && hub->tutorialManager) hub->tutorialManager->SkipAllTutorial();
  if (skipTutorialText != nullptr) skipTutorialText->SetText("Skipped");
}

void TestSplashScript::AlbumPackValueChanges(const std::string& packCount) {
  const auto value = Parse<int>(packCount);
  // Unlike money or dice, bad text falls back to 1 and the corrected number is shown: "25" becomes
  // 10.
  albumPackCount = value ? std::clamp(*value, 1, 10) : 1;
  Show(albumPackCountInput, std::to_string(albumPackCount));
}

void TestSplashScript::OpenAlbumPack() {
  ClosePanel();
  IRewardManager* rewards = IUiRewardPanel::Current().rewardManager();
  if (rewards == nullptr) return;
  IRewardManager::ItemList items;
  for (int i = 0; i < albumPackCount; ++i)
    items.push_back(std::make_shared<RewardManagerAlbumPack>(
        std::make_shared<AlbumReward>(config::AlbumType::Golden)));
  rewards->GetMultipleRewards(items, "", std::make_shared<EmptyRewardHeaderConfig>(), nullptr,
                              RewardStyle::None, false, false, SceneType::Board);
}

void TestSplashScript::FinishAlbumSetValueChanges(const std::string& newNumber) {
  GameManager* hub = GameManager::instance();
  const int sets = hub && hub->albumController ? hub->albumController->GetSetCountTest() : 1;
  const auto value = Parse<int>(newNumber);
  // max(sets, 1) keeps the clamp range valid when the album reports no sets.
  finishAlbumSetNumber = value ? std::clamp(*value, 1, std::max(sets, 1)) : 1;
  Show(finishAlbumSetInput, std::to_string(finishAlbumSetNumber));
}

void TestSplashScript::FinishSet() {
  ClosePanel();
  GameManager* hub = GameManager::instance();
  // The panel counts sets from 1; the call passes one less, so 1 becomes 0.
  if (hub && hub->albumController) hub->albumController->FinishSetTest(finishAlbumSetNumber - 1);
}

void TestSplashScript::FinishAlbum() {
  ClosePanel();
  GameManager* hub = GameManager::instance();
  if (hub && hub->albumController) hub->albumController->TestGetAllAlbumCards();
}

void TestSplashScript::AddFriend() {
  DataManager* data = Data();
  if (data == nullptr || !data->FriendJson || data->rivalsDataSO == nullptr) return;
  // Collects the rivals whose index no bot friend has yet, so a rival is not added twice; when all
  // are friends nothing changes.
  std::vector<int> candidates;
  const int rivals = static_cast<int>(data->rivalsDataSO->rivalInfos.size());
  for (int index = 0; index < rivals; ++index) {
    const auto& friends = data->FriendJson->BotFriends;
    if (std::none_of(friends.begin(), friends.end(),
                     [index](const auto& bot) { return bot.Index == index; }))
      candidates.push_back(index);
  }
  if (candidates.empty()) return;
  engine::Random& random = engine().random();
  // Passing the size as the upper bound relies on Range excluding it; otherwise the last value
  // would run past the vector.
  const int pick =
      candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  data->FriendJson->BotFriends.emplace_back(pick, random.Range(10, 5000));
  data->SaveAllData();
}

void TestSplashScript::SetCommunityChestToReady() {
  DataManager* data = Data();
  if (data == nullptr || !data->CommunityChestJson) return;
  data->CommunityChestJson->CommunityChestClaimTime = data->Clock().Now();
  data->SaveAllData();
}

void TestSplashScript::StartGame() {
  DataManager* data = Data();
  if (data == nullptr) return;
  // moneyAmount is unsigned, so only the upper limit needs checking.
  data->SetTotalMoney(std::min(moneyAmount, maxMoneyAmount));
  data->SetTotalDice(std::clamp(diceAmount, 0, maxDiceAmount));
  const int xp = std::clamp(xpAmount, 0, maxXpAmount);
  // Rewards are rebuilt only when the XP really changes; replaying them for the same XP would
  // reset the daily reward state for nothing.
  if (xp != data->GetXP()) {
    data->SetXP(xp);
    data->SetMaxReachedXP(xp);
    GetLevelUpRewards(xp);
  }
  data->SetCityLevel(cityIndex);
  engine().clock().SetTimeScale(fastGame ? 2 : 1);
  platform::PlayerPrefs& prefs = data->Prefs();
  prefs.SetInt(AnalyticsActiveKey, analyticsActive ? 1 : 0);
  prefs.SetInt(CustomDiceKey, customDice ? 1 : 0);
  prefs.SetInt(LogActiveKey, logActive ? 1 : 0);
  prefs.SetInt(railroadTileActiveKey, railroadTileActive ? 1 : 0);
  prefs.SetInt(instantHeistAndShutdownKey, instantHeistAndShutdown ? 1 : 0);
  prefs.SetInt(fpsCounterActiveKey, fpsCounterActive ? 1 : 0);
  // -1 stores the override as off, which LoadValues reads back as inactive.
  data->SetTestCommunityChestProgress(communityChestProgressActive ? communityChestProgressNumber
                                                                   : -1);
  Restart();
}

// Brings the level rewards in line with the new XP by resetting them and then granting each
// reached level again from the first. The reset comes first so that levels above a lowered XP are
// not left granted. The daily reward records are deleted as well.
void TestSplashScript::GetLevelUpRewards(int xp) {
  DataManager* data = Data();
  GameManager* hub = GameManager::instance();
  if (data == nullptr || hub == nullptr) return;
  hub->ResetAllLevelUpRewards();
  data->SetCurrentShield(std::clamp(data->GetCurrentShield(), 0, data->GetMaxShield()));
  data->DeleteSeeDailyRewards();
  data->DeleteDailyRewardLastCollectedTime();
  data->DeleteDailyRewardLastCollectedDay();
  if (data->levelUpDataSO == nullptr) return;
  for (const auto& level : data->levelUpDataSO->levelUpDatas) {
    // Relies on ascending thresholds: with 0, 100 and 250 and an XP of 120, the first two levels
    // are granted and the loop stops.
    if (level.xpNeeded > xp) break;
    switch (level.mainReward.rewardType) {
      // These two unlocks go through the feature controllers' test setters; other rewards go
      // through the hub.
      case config::LevelUpRewardType::UnlockQuickWin:
        if (hub->quickWinController) hub->quickWinController->SetQuickWinStateTest(true);
        break;
      case config::LevelUpRewardType::UnlockAlbum:
        if (hub->albumController) hub->albumController->SetAlbumStateTest(true);
        break;
      default:
        hub->GetLevelUpReward(level.mainReward);
        break;
    }
  }
}

void TestSplashScript::ClearData() {
  // Wiping the login token and the phone number is asked first.
  if (clearDataConfirm != nullptr) clearDataConfirm->SetActive(true);
}

void TestSplashScript::ConfirmClearData() {
  if (DataManager* data = Data()) {
    data->Prefs().DeleteAll();
    data->Prefs().Flush();
    data->DeleteAllFiles();
  }
  Restart();
}

// Stores fixed settings instead of the working values, so pending edits to money, dice, XP and
// city are dropped.
void TestSplashScript::RestartTesterMode() {
  engine().clock().SetTimeScale(1);
  if (DataManager* data = Data()) {
    platform::PlayerPrefs& prefs = data->Prefs();
    prefs.SetInt(AnalyticsActiveKey, 1);
    prefs.SetInt(CustomDiceKey, 0);
    prefs.SetInt(LogActiveKey, 0);
    prefs.SetInt(railroadTileActiveKey, 1);
    prefs.SetInt(instantHeistAndShutdownKey, 0);
    prefs.SetInt(fpsCounterActiveKey, 0);
    // Ends the test mode that opening the panel switched on.
    prefs.DeleteKey(testModeKey);
    data->SetTestCommunityChestProgress(-1);
  }
  Restart();
}

void TestSplashScript::Restart() {
  if (DataManager* data = Data()) {
    // Pending changes are written before the scene is reloaded.
    data->Prefs().Flush();
    data->SaveAllData();
  }
  GameManager* hub = GameManager::instance();
  // Stopped first so that the check does not run on across the scene change.
  if (hub && hub->addressableManager) hub->addressableManager->StopCheckNewCityOperation();
  engine().scenes().LoadScene(SplashScene);
}

}  // namespace game
