/*
 * Records what the hub and the wallet ask of their neighbours, and wires both up ready for a test.
 * SetUp fills the registry and the tables and creates the data manager; BuildHub or StartHub then
 * adds the hub and the wallet and plugs recorders into their slots. A call travels through a
 * feature interface to a recorder, whose Rec appends it to the shared log, while questions get
 * fixed answers or ones the test has set. Callbacks are run at once, kept for the test to release,
 * or dropped. A recorder stays silent until its log pointer is set, by SetUp for those held as
 * members and by AddFeature for those on game objects.
 */
#pragma once
// A gameplay hub and a wallet on a fresh engine in virtual time, with an
// in-memory preferences store, small configuration tables, and recorders in
// place of the neighbouring features. Every recorder writes "Type::Operation"
// (with arguments where they matter) into one shared call log, so tests can
// check what was called and in which order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/scene/Component.h"
#include "game/core/Features/BackendFeatures.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Board/IColorSetScript.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Board/IRentManager.h"
#include "game/core/Features/Board/IRollManager.h"
#include "game/core/Features/City/IBotManager.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/City/IReportManager.h"
#include "game/core/Features/City/IShieldManager.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/IEventCalendarController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/core/Features/Reward/IDailyRewardScript.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/ISurveyController.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Tournament/ITournamentSingleController.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/BotFriendDataSO.h"
#include "game/core/config/ConfigAssets.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundRecorder.h"
#include "tests/support/VevivedivRecorder.h"

namespace game {
// Declaring the enum with its underlying type fixes its size, so ResourceEvent can hold one by
// value without the full definition.
enum class AnalyticsResourceFlow : int32_t;
}  // namespace game

namespace hubtest {

// Keeps the calls as plain text in the order they were made, so checking a sequence is just
// comparing two lists of strings.
struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
  // Compares the whole text, arguments included: "RentManager::CreateRentTiles" is found as it
  // stands, but a call logged with "(3)" at its end has to be asked for with it.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // Position of the first such call, or -1.
  int IndexOf(const std::string& call) const {
    // Two positions can be compared to check order. A missing call gives -1, which is smaller than
    // any real position, so a test should also make sure that the earlier call happened.
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }
  // The calls whose text starts with `prefix`, in order.
  std::vector<std::string> StartingWith(const std::string& prefix) const {
    // rfind with position 0 matches only at the start of the text. This is the way to find calls
    // of one operation whatever their arguments were.
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // Tests use this after the start sequence, so that only what they trigger themselves is left to
  // compare.
  void Clear() { calls.clear(); }
};

// The link between a recorder and the log. The pointer is not owned, and while it is null calls
// are accepted and simply not noted, so a recorder works before it is connected.
class Recorded {
 public:
  CallLog* log = nullptr;

 protected:
  void Rec(const std::string& call) const {
    if (log) log->Add(call);
  }
};

// ---- neighbouring features --------------------------------------------------------

// The tutorials and the player snapshots (HubFixture.cpp).
struct RecTutorial;
// Only declared here, so code that includes this header can hold pointers to these two but cannot
// create them or call their methods.
struct RecSnapshot;
// This recorder and those like it derive from Component so that AddFeature can put them on a game
// object, where the hub's references can follow their lifetime.
struct RecColorSet : engine::Component, game::IColorSetScript, Recorded {
  void SetupColorTileScript() override { Rec("ColorSetScript::SetupColorTileScript"); }
  void TriggerColorSetActivation() override { Rec("ColorSetScript::TriggerColorSetActivation"); }
};
struct RecRent : engine::Component, game::IRentManager, Recorded {
  void CreateRentTiles() override { Rec("RentManager::CreateRentTiles"); }
};
struct RecXp : engine::Component, game::IXpManager, Recorded {
  void SetLevelXp() override { Rec("XpManager::SetLevelXp"); }
};
// Amounts become part of the text, so MoneyChanged(500) and MoneyChanged(600) count as different
// calls.
struct RecBot : engine::Component, game::IBotManager, Recorded {
  void StartBot() override { Rec("BotManager::StartBot"); }
  void UpdateBot() override { Rec("BotManager::UpdateBot"); }
  void MoneyChanged(uint64_t money) override {
    Rec("BotManager::MoneyChanged(" + std::to_string(money) + ")");
  }
  void SetShieldNotifications() override { Rec("BotManager::SetShieldNotifications"); }
};
struct RecShield : engine::Component, game::IShieldManager, Recorded {
  void CreateShieldTiles() override { Rec("ShieldManager::CreateShieldTiles"); }
};
struct RecBuildingIcon : engine::Component, game::IBuildingIconManager, Recorded {
  void SetData() override { Rec("BuildingIconManager::SetData"); }
  // Answers 2 whatever the money is, and leaves no trace in the log.
  int32_t GetBuildNotifCount(uint64_t) override { return 2; }
  void CheckForAvailableBuild(uint64_t money) override {
    Rec("BuildingIconManager::CheckForAvailableBuild(" + std::to_string(money) + ")");
  }
};
struct RecNextHeist : engine::Component, game::INextHeistController, Recorded {
  void UpdateMultiplier(int32_t multi) override {
    Rec("NextHeistController::UpdateMultiplier(" + std::to_string(multi) + ")");
  }
  void CheckForMegaHeist() override { Rec("NextHeistController::CheckForMegaHeist"); }
  void UpdateReward() override { Rec("NextHeistController::UpdateReward"); }
};
struct RecHighRoller : engine::Component, game::IHighRollerController, Recorded {
  void Initialize() override { Rec("HighRollerController::Initialize"); }
  // Flags are written as 1 and 0 in parameter order: active and not at the maximum gives
  // "SetHighRollerStatus(1,0)".
  void SetHighRollerStatus(bool active, bool isMax) override {
    Rec(std::string("HighRollerController::SetHighRollerStatus(") + (active ? "1" : "0") + "," +
        (isMax ? "1" : "0") + ")");
  }
  void ChangeMultiplier(bool isMax) override {
    Rec(std::string("HighRollerController::ChangeMultiplier(") + (isMax ? "1" : "0") + ")");
  }
};
struct RecLandmarkRush : engine::Component, game::ILandmarkRushController, Recorded {
  void Initialize() override { Rec("LandmarkRushController::Initialize"); }
};
struct RecBuilderBash : engine::Component, game::IBuilderBashController, Recorded {
  void Initialize() override { Rec("BuilderBashController::Initialize"); }
};
struct RecRentFrenzy : engine::Component, game::IRentFrenzyController, Recorded {
  void Initialize() override { Rec("RentFrenzyController::Initialize"); }
};
struct RecFriends : engine::Component, game::IFriendsController, Recorded {
  void Initialize() override { Rec("FriendsController::Initialize"); }
  // The condition is written as its number, so reordering that enum would change the texts that
  // tests expect.
  void CheckBotFriendTrigger(game::config::BotFriendCondition condition, int32_t amount) override {
    Rec("FriendsController::CheckBotFriendTrigger(" + std::to_string(int(condition)) + "," +
        std::to_string(amount) + ")");
  }
  void InviteFriendsPanelFromAnotherPlace() override {
    Rec("FriendsController::InviteFriendsPanelFromAnotherPlace");
  }
  void CheckBotFriendTriggerCash(uint64_t amount) override {
    Rec("FriendsController::CheckBotFriendTriggerCash(" + std::to_string(amount) + ")");
  }
};
struct RecQuickWin : engine::Component, game::IQuickWinController, Recorded {
  void Initialize() override { Rec("QuickWinController::Initialize"); }
  // The state is part of the text, so a test can tell switching the feature on from switching it
  // off.
  void SetActiveStateForOldUsers(bool state) override {
    Rec(std::string("QuickWinController::SetActiveStateForOldUsers(") + (state ? "1" : "0") + ")");
  }
  void ProgressTask(uint64_t cash) override {
    Rec("QuickWinController::ProgressTask(" + std::to_string(cash) + ")");
  }
};
struct RecAlbum : engine::Component, game::IAlbumController, Recorded {
  void Initialize() override { Rec("AlbumController::Initialize"); }
  void SetActiveStateForOldUsers(bool state) override {
    Rec(std::string("AlbumController::SetActiveStateForOldUsers(") + (state ? "1" : "0") + ")");
  }
};
struct RecCommunityChest : engine::Component, game::ICommunityChestController, Recorded {
  void Initialize() override { Rec("CommunityChestController::Initialize"); }
};
struct RecMixedOffer : engine::Component, game::IMixedOfferController, Recorded {
  void MixedOfferCheckForActivation(game::MixedOfferCondition condition) override {
    Rec("MixedOfferController::MixedOfferCheckForActivation(" + std::to_string(int(condition)) +
        ")");
  }
};
struct RecOnlineOffer : engine::Component, game::IOnlineOfferController, Recorded {
  void PopUpActiveOffer() override { Rec("OnlineOfferController::PopUpActiveOffer"); }
};
struct RecPiggyBank : engine::Component, game::IPiggyBankController, Recorded {
  // Both the activation type and the number are logged; a type with value 1 and the number 3 reads
  // "(1,3)".
  void CheckForActivatingPiggyBank(game::config::PiggyBankActivationType type,
                                   int32_t number) override {
    Rec("PiggyBankController::CheckForActivatingPiggyBank(" + std::to_string(int(type)) + "," +
        std::to_string(number) + ")");
  }
  void FinishedDice() override { Rec("PiggyBankController::FinishedDice"); }
};
struct RecShieldToDice : engine::Component, game::IShieldToDiceController, Recorded {
  void Activate(int32_t city) override {
    Rec("ShieldToDiceController::Activate(" + std::to_string(city) + ")");
  }
  void FinishedDice() override { Rec("ShieldToDiceController::FinishedDice"); }
  void GainToken(int32_t count) override {
    Rec("ShieldToDiceController::GainToken(" + std::to_string(count) + ")");
  }
};
struct RecBoardRush : engine::Component, game::IBoardRushController, Recorded {
  void HanldeBoardRushOnNewCity() override { Rec("BoardRushController::HanldeBoardRushOnNewCity"); }
};
// Shares a method name with the leaderboard recorder below. The type name in front keeps the two
// apart in the log, and only this one carries an argument.
struct RecTournamentSingle : engine::Component, game::ITournamentSingleController, Recorded {
  void ActivateTournamentIfTriggered(bool fromUnlockNewCity) override {
    Rec(std::string("TournamentSingleController::ActivateTournamentIfTriggered(") +
        (fromUnlockNewCity ? "1" : "0") + ")");
  }
};
struct RecTournamentLeaderboard : engine::Component,
                                  game::ITournamentLeaderboardController,
                                  Recorded {
  void ActivateTournamentIfTriggered() override {
    Rec("TournamentLeaderboardController::ActivateTournamentIfTriggered");
  }
};
struct RecTournamentPremium : engine::Component, game::ITournamentPremiumController, Recorded {
  void CheckForTournament() override { Rec("TournamentPremiumController::CheckForTournament"); }
};
// The reward item is not logged, so tests can tell that the check was made but not for which item.
struct RecShopSpecialOffer : engine::Component, game::IShopSpecialOfferController, Recorded {
  void CheckFreeRewardReady(
      const game::config::ShopDataSO::CityShopData::ShopFreeRewardItem&) override {
    Rec("ShopSpecialOfferController::CheckFreeRewardReady");
  }
};
struct RecSurvey : engine::Component, game::ISurveyController, Recorded {
  void FinishedCity() override { Rec("SurveyController::FinishedCity"); }
};
struct RecEventCalendar : engine::Component, game::IEventCalendarController, Recorded {
  void CheckPowerupActivation() override { Rec("EventCalendarController::CheckPowerupActivation"); }
};

// The UI hub's panels.
struct RecShop : engine::Component, game::IShopManager, Recorded {
  void SetUpShop() override { Rec("ShopManager::SetUpShop"); }
  void UpdateCurrentCity() override { Rec("ShopManager::UpdateCurrentCity"); }
};
struct RecReport : engine::Component, game::IReportManager, Recorded {
  void StartReportManager() override { Rec("ReportManager::StartReportManager"); }
};
struct RecDailyReward : engine::Component, game::IDailyRewardScript, Recorded {
  // Fixed to true, so the path for a player who has not reached the daily reward is not taken with
  // this recorder.
  bool IsDailyRewardUnlocked() override { return true; }
  void PrepareDailyReward(bool unlocked) override {
    Rec(std::string("DailyRewardScript::PrepareDailyReward(") + (unlocked ? "1" : "0") + ")");
  }
};
struct RecTimelessOffers : engine::Component, game::IFinishedCurrencySpecialOfferManager, Recorded {
  void CreateTimelessFinishedPackages() override {
    Rec("FinishedCurrencySpecialOfferManager::CreateTimelessFinishedPackages");
  }
  // The multiplier offered to the player is kept in the text, as is the needed amount for the
  // money package below.
  void ActivateTimelessFinishedDicePackage(int32_t multi) override {
    Rec("FinishedCurrencySpecialOfferManager::ActivateTimelessFinishedDicePackage(" +
        std::to_string(multi) + ")");
  }
  void ActivateTimelessFinishedMoneyPackage(uint64_t needed) override {
    Rec("FinishedCurrencySpecialOfferManager::ActivateTimelessFinishedMoneyPackage(" +
        std::to_string(needed) + ")");
  }
};

// Not a component: it lives as a member of RecUi, exists for the whole test, and needs no game
// object.
struct RecBottomMenu : game::IBottomGameplayMenu, Recorded {
  void UpdateDiceMultiplierView(bool isMax, bool openBox) override {
    Rec(std::string("BottomGameplayMenu::UpdateDiceMultiplierView(") + (isMax ? "1" : "0") + "," +
        (openBox ? "1" : "0") + ")");
  }
  void UpdateDiceTotalText() override { Rec("BottomGameplayMenu::UpdateDiceTotalText"); }
  void playAddDiceAnimation(int added) override {
    Rec("BottomGameplayMenu::playAddDiceAnimation(" + std::to_string(added) + ")");
  }
  void PlayCloseAnimation() override { Rec("BottomGameplayMenu::PlayCloseAnimation"); }
};

// One object behind both UI interfaces, so calls through either end up in the same log. The four
// pointers stay null until AddAllFeatures fills them, and the accessors then hand out null; the
// menu is there from the start.
struct RecUi : game::IUiBoardView, game::IUiPanels, Recorded {
  RecShop* shop = nullptr;
  RecReport* report = nullptr;
  RecDailyReward* daily = nullptr;
  RecTimelessOffers* offers = nullptr;
  RecBottomMenu menu;

  void SetCameraToNomrmalZoom() override { Rec("UiManager::SetCameraToNomrmalZoom"); }
  void SetCameraToNomrmalZoomWithCurve() override {
    Rec("UiManager::SetCameraToNomrmalZoomWithCurve");
  }
  void UpdateDiceText() override { Rec("UiManager::UpdateDiceText"); }
  void CloseStopActionsPanel() override { Rec("UiManager::CloseStopActionsPanel"); }
  // Logged under the name of the panel that would act, not under UiManager, as is the download
  // panel below.
  void CheckToOpenInAppReview() override { Rec("InAppReviewPanel::CheckToOpen"); }
  // The callback is dropped, so a download that was asked for never reports its end and the flow
  // stops at the open panel.
  void SetupDownloadContentPanel(std::function<void()>) override {
    Rec("AddressableDownloadContentPanel::SetupPanel");
  }
  game::IShopManager* shopManager() override { return shop; }
  game::IReportManager* reportManager() override { return report; }
  game::IDailyRewardScript* dailyRewardScript() override { return daily; }
  game::IFinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() override {
    return offers;
  }
  game::IBottomGameplayMenu* bottomGameplayMenu() override { return &menu; }
};

// The roll button, acting as the real one does on the hub.
struct RecRoll : game::IRollManager, Recorded {
  game::GameManager* hub = nullptr;
  void EnableButton() override { Rec("RollManager::EnableButton"); }
  // Logs the stop, turns auto roll off on the hub, then enables the button, so one stop leaves two
  // entries in the log in that order.
  void StopAutoRoll() override {
    Rec("RollManager::StopAutoRoll");
    // BuildHub sets this pointer. Without a hub the stop is still logged and the button still
    // enabled.
    if (hub) hub->SetAutoRoll(false);
    EnableButton();
  }
};
// The dice: a roll throws `total` and its landing waits in `landing` (the
// hub's tests end a roll's flow with Land()).
struct RecDice : game::IDiceManager {
  int total = 3;
  ActionAfterRoll landing;
  // Returns the throw at once but only stores the callback. A second roll before the first has
  // landed replaces the stored callback, so the first one is lost. Rolls are not logged here;
  // Rolls() counts them from the analytics instead.
  int Roll(ActionAfterRoll actionAfterRoll) override {
    landing = std::move(actionAfterRoll);
    return total;
  }
};
struct RecPawn : game::IPawnController, Recorded {
  void InstantiatePawn() override { Rec("PawnController::InstantiatePawn"); }
};
// Like the dice and the pawn, held as a member of the fixture and passed to the hub by address.
struct RecNotifications : game::INotificationManager, Recorded {
  void SetUpNotifications() override { Rec("NotificationManager::SetUpNotifications"); }
};
struct RecAddressables : game::IAddressableManager, Recorded {
  void CheckForNewBoard(float delay) override {
    // The delay is cut to whole seconds for the text, so 2.5 is logged as 2 and tests cannot tell
    // the two apart.
    Rec("AddressableManager::CheckForNewBoard(" + std::to_string(int(delay)) + ")");
  }
  void CheckForNewCities(float delay) override {
    Rec("AddressableManager::CheckForNewCities(" + std::to_string(int(delay)) + ")");
  }
  void LoadMapIcons() override { Rec("AddressableManager::LoadMapIcons"); }
};
// The sound recorder, its clips also in the hub's call log.
struct RecSound : testsupport::SoundRecorder, Recorded {
  RecSound() {
    // The callback captures this, so the object must stay where it is: a copy would write through
    // the original. The log pointer is read when a clip plays, so it may be set after
    // construction.
    onClip = [this](game::SoundType type) {
      Rec("SoundManager::PlayAudioClip(" + std::to_string(int(type)) + ")");
    };
  }
};

// One reported gain or loss of a currency, kept field by field so that tests can check amounts
// without taking text apart.
struct ResourceEvent {
  game::AnalyticsResourceFlow flow;
  std::string currency;
  double amount;
  std::string itemType;
  std::string itemId;
};
// What the outside analytics services are told: the fixture registers, as
// those services, a recorder that writes here (HubFixture.cpp).
struct RecAnalytics : Recorded {
  std::vector<ResourceEvent> resources;
  std::vector<std::string> designs;
  std::string recordingUser;
  void SetRecordingUser(const std::string& id) {
    recordingUser = id;
    // The one analytics call that is also logged, which lets a test check its place among the
    // other calls.
    Rec("SessionRecording::SetUserId(" + id + ")");
  }
  // Counts by currency alone, so gains and losses are added together: one of each gives 2.
  int Count(const std::string& currency) const {
    return static_cast<int>(
        std::count_if(resources.begin(), resources.end(),
                      [&](const ResourceEvent& e) { return e.currency == currency; }));
  }
};

// The wallet's view: records texts; flights can be held to test what waits
// for them.
struct RecView : game::ICurrencyView, Recorded {
  std::string moneyText, houseText, xpText;
  // Here and in the counters below, -1 marks a value that was not set yet, which a real 0 could
  // not show.
  float xpFill = -1;
  int shieldIcons = -1, activeShields = -1;
  // Handed to the wallet by ShieldRowLength; a test that needs a row of a given length sets it.
  int rowLength = -1;
  // When true, the next large shield flight stays in pendingLargeShield until the test runs it.
  // That makes it possible to look at the state in between.
  bool holdLargeShield = false;
  Callback pendingLargeShield;

  // The text setters keep only the latest value and log nothing, so tests check what is finally
  // shown and not how often it was refreshed.
  void SetMoneyText(const std::string& text) override { moneyText = text; }
  void SetHouseText(const std::string& text) override { houseText = text; }
  void SetXpText(const std::string& text) override { xpText = text; }
  void SetXpFill(float fill) override { xpFill = fill; }
  int ShieldRowLength() const override { return rowLength; }
  void ShowShieldIcons(int count) override { shieldIcons = count; }
  // Sets the count to 0 without a log entry, unlike ShowActiveShields, which logs each call.
  void ResetActiveShield() override { activeShields = 0; }
  void ShowActiveShields(int count) override {
    activeShields = count;
    Rec("View::ShowActiveShields(" + std::to_string(count) + ")");
  }
  // The flight ends at once: the call is logged and doAfter runs before this method returns, so
  // anything the callback logs comes after this entry. Position, target and template are ignored.
  void ItemAnimation(ItemKind kind, int amount, engine::Vector3, engine::Transform*, float,
                     const ItemTemplate*, Callback doAfter) override {
    Rec("View::ItemAnimation(" + std::to_string(int(kind)) + "," + std::to_string(amount) + ")");
    if (doAfter) doAfter();
  }
  void StartAnimateItem(ItemKind, engine::Vector3, engine::Transform*, float,
                        Callback arrived) override {
    Rec("View::StartAnimateItem");
    // Runs in the same call as well, so the wallet must cope with an item that arrives before the
    // animation call has returned.
    if (arrived) arrived();
  }
  void ShieldAnimation(engine::Vector3, Callback arrived) override {
    Rec("View::ShieldAnimation");
    // With the hold on, the callback is moved away even when it is empty, so a test should check
    // it before calling. With the hold off, a given callback runs at once.
    if (holdLargeShield) {
      pendingLargeShield = std::move(arrived);
    } else if (arrived) {
      arrived();
    }
  }
  void UpdateShieldText(int remain) override {
    Rec("View::UpdateShieldText(" + std::to_string(remain) + ")");
  }
  void CloseLargeShield() override { Rec("View::CloseLargeShield"); }
  void LoseMoneyOnTitle(engine::Transform*, uint64_t count, int, Callback doAfter) override {
    Rec("View::LoseMoneyOnTitle(" + std::to_string(count) + ")");
    // Kept on every call, with no switch to run it at once; the test has to call pendingLossText
    // to go on. A second loss replaces the callback of the first.
    pendingLossText = std::move(doAfter);
  }
  Callback pendingLossText;
};

// Base class for the hub's tests. GoogleTest creates a new object for each test, so logs, tables
// and stores do not carry over from one test to the next. A test that needs a hub calls BuildHub
// or StartHub after SetUp.
class HubTest : public testsupport::EngineFixture {
 protected:
  HubTest();
  ~HubTest() override;

  void SetUp() override {
    // The base goes first because it provides the engine and the data folder, and because anything
    // put into the registry before its reset would be gone.
    EngineFixture::SetUp();
    paths_.dataDir = dataDir();
    engine::Registry::Set<platform::AppPaths>(&paths_);
    // PersistentPrefs is virtual and can be asked here because SetUp runs on the finished object;
    // from the constructor an override would not be reached. With a file, a test can open the same
    // store a second time.
    ownedPrefs = PersistentPrefs()
                     ? std::make_unique<platform::PlayerPrefs>(dataDir() / "prefs.sqlite")
                     : std::make_unique<platform::PlayerPrefs>();
    prefs = ownedPrefs.get();
    engine::Registry::Set<platform::PlayerPrefs>(prefs);
    // The same object is registered under both of its interfaces, since each is looked up by its
    // own type.
    engine::Registry::Set<game::IUiBoardView>(&ui);
    engine::Registry::Set<game::IUiPanels>(&ui);
    sound.Install();
    // Comes before the hub exists, so events from its first frame are already caught.
    RegisterAnalytics();
    sdk = std::make_unique<testsupport::VevivedivRecorder>();
    // Connects the recorders that are members of this class. A new one has to be added to this
    // list, or its calls would vanish without an error.
    for (Recorded* r : std::initializer_list<Recorded*>{&ui, &ui.menu, &roll, &pawn, &notifications,
                                                        &addressables, &sound, &analytics, &view})
      r->log = &log;

    // The ladder of the worked examples: (0, 1), (50, 2), (100, 5).
    assets.gameMultiplierDataSO.multiplierState = {{0, 1}, {50, 2}, {100, 5}};
    // The multipliers 3 and 10 do not occur in the ordinary ladder above, so either of them in a
    // result shows that this table was read.
    assets.highRollerMultiplierDataSO.multiplierState = {{0, 1}, {10, 3}, {20, 10}};
    // One variable is reused for all three levels. push_back stores a copy, so changing it
    // afterwards does not touch the levels already added.
    game::config::LevelUpDataSO::LevelUpData level;
    level.xpNeeded = 0;
    level.mainReward = {game::config::LevelUpRewardType::MaxShield, 1};
    assets.levelUpDataSO.levelUpDatas.push_back(level);
    level.xpNeeded = 10;
    level.mainReward = {game::config::LevelUpRewardType::GoReward, 500};
    assets.levelUpDataSO.levelUpDatas.push_back(level);
    // The thresholds have to rise, here 0, 10 and 20. Each level gives a different kind of reward,
    // so a test can pick one kind by the xp it grants.
    level.xpNeeded = 20;
    level.mainReward = {game::config::LevelUpRewardType::UnlockAutoRoll, 1};
    assets.levelUpDataSO.levelUpDatas.push_back(level);
    // The shop and map tables cover the same three cities, levels 0 to 2, so a test must stay
    // within that range or extend both.
    assets.shopDataSO.cityShopDatas.resize(3);
    assets.citiesMapSO.cityMapDatas.resize(3);
    for (int i = 0; i < 3; ++i)
      assets.citiesMapSO.cityMapDatas[i].cityName = "City" + std::to_string(i);

    // Created once the store is in the registry. The tables are attached right after it and before
    // any frame has run.
    dm = engine().CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    dm->gameMultiplierDataSO = &assets.gameMultiplierDataSO;
    // The suite's builds are tester builds: the testers' switches steer play.
    dm->testerBuild = true;
    dm->highRollerMultiplierDataSO = &assets.highRollerMultiplierDataSO;
    dm->levelUpDataSO = &assets.levelUpDataSO;
    dm->shopDataSO = &assets.shopDataSO;
    dm->citiesMapSO = &assets.citiesMapSO;
    // An install past the old level-up rewards unless a test says otherwise.
    prefs->SetInt("InstallGameVersion", 40);
  }

  // The base goes first so that the engine shuts down while the store, tables and recorders it may
  // still use are alive. The pointers are then cleared because the objects behind them belonged to
  // that engine.
  void TearDown() override {
    EngineFixture::TearDown();
    dm = nullptr;
    hub = nullptr;
    wallet = nullptr;
  }

  template <typename T>
  T* AddFeature(const std::string& name) {
    // The engine owns the component, so the pointer is good only as long as its game object. The
    // log is set after AddComponent returns, so a call made while the component is being added
    // would not be recorded.
    T* feature = engine().CreateGameObject(name)->AddComponent<T>();
    feature->log = &log;
    return feature;
  }

  // The hub, the wallet and the roll button; the rest only when asked.
  void BuildHub(bool withFeatures = false, bool withDice = true) {
    // Nothing runs yet: without a frame the hub has not started, so a test can still change
    // settings or add features before calling Frame itself.
    hub = engine().CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    wallet = engine().CreateGameObject("CurrencyManager")->AddComponent<game::CurrencyManager>();
    // The wallet gets its view before the first frame, so the texts of the start sequence are
    // recorded too.
    wallet->view = &view;
    hub->currencyManager = wallet;
    // The link back is needed for StopAutoRoll, which switches auto roll off on the hub.
    roll.hub = hub;
    hub->rollManager = &roll;
    // Without dice both pointers stay unset. A test can still install recDice later by assigning
    // hub->diceManager.
    if (withDice) {
      dice = &recDice;
      hub->diceManager = dice;
    }
    if (withFeatures) AddAllFeatures();
  }

  // Needs hub to be set, so it is called from BuildHub once the hub exists. The features are then
  // in place before the start sequence looks for them.
  void AddAllFeatures() {
    // Goes through a helper because the recorder's type is incomplete in this header; the
    // snapshots below do the same.
    AddTutorial();
    hub->colorSetScript = AddFeature<RecColorSet>("ColorSet");
    hub->rentManager = AddFeature<RecRent>("Rent");
    hub->xpManager = AddFeature<RecXp>("Xp");
    // Also kept in the fixture, so a test can reach the recorder without going through the hub.
    hub->botManager = bot = AddFeature<RecBot>("Bot");
    hub->shieldManager = AddFeature<RecShield>("Shield");
    hub->buildingIconManager = AddFeature<RecBuildingIcon>("BuildingIcon");
    hub->nextHeistController = AddFeature<RecNextHeist>("NextHeist");
    hub->highRollerController = highRoller = AddFeature<RecHighRoller>("HighRoller");
    hub->LandmarkRushController = AddFeature<RecLandmarkRush>("LandmarkRush");
    hub->builderBashController = AddFeature<RecBuilderBash>("BuilderBash");
    hub->rentFrenzyController = AddFeature<RecRentFrenzy>("RentFrenzy");
    hub->friendsController = AddFeature<RecFriends>("Friends");
    hub->quickWinController = AddFeature<RecQuickWin>("QuickWin");
    hub->albumController = AddFeature<RecAlbum>("Album");
    hub->communityChestController = AddFeature<RecCommunityChest>("CommunityChest");
    AddSnapshots();
    hub->mixedOfferController = AddFeature<RecMixedOffer>("MixedOffer");
    hub->onlineOfferController = AddFeature<RecOnlineOffer>("OnlineOffer");
    hub->piggyBankController = AddFeature<RecPiggyBank>("PiggyBank");
    hub->shieldToDiceController = AddFeature<RecShieldToDice>("ShieldToDice");
    hub->boardRushController = AddFeature<RecBoardRush>("BoardRush");
    hub->tournamentSingleController = AddFeature<RecTournamentSingle>("TournamentSingle");
    hub->tournamentLeaderboardController =
        AddFeature<RecTournamentLeaderboard>("TournamentLeaderboard");
    hub->tournamentPremiumController = AddFeature<RecTournamentPremium>("TournamentPremium");
    hub->shopSpecialOfferController = AddFeature<RecShopSpecialOffer>("ShopSpecialOffer");
    hub->surveyController = AddFeature<RecSurvey>("Survey");
    hub->eventCalendarController = AddFeature<RecEventCalendar>("EventCalendar");
    // These three are members and not components, so their addresses are passed directly; SetUp
    // has already connected their logs.
    hub->pawnController = &pawn;
    hub->notificationManager = &notifications;
    hub->addressableManager = &addressables;
    // The panels are reached through the UI interface, so they go into ui and not into the hub.
    ui.shop = AddFeature<RecShop>("Shop");
    ui.report = AddFeature<RecReport>("Report");
    ui.daily = AddFeature<RecDailyReward>("DailyReward");
    ui.offers = AddFeature<RecTimelessOffers>("TimelessOffers");
  }

  // Builds the hub and runs its start sequence (the first frame).
  void StartHub(bool withFeatures = false, bool withDice = true) {
    // All wiring is done before the frame. A feature added after it would miss the calls of the
    // start sequence, so tests that need a special setup should use BuildHub and run the frame
    // themselves.
    BuildHub(withFeatures, withDice);
    Frame();
  }

  // Accepted rolls so far: each spends dice and reports one "Rolling Dice" sink.
  int Rolls() const {
    // Reads the analytics list and not the call log, so log.Clear() does not reset it and the
    // number covers the whole test. Resource events with another item type are skipped.
    return static_cast<int>(
        std::count_if(analytics.resources.begin(), analytics.resources.end(),
                      [](const ResourceEvent& e) { return e.itemType == "Rolling Dice"; }));
  }

  // What a landing handler does when its flow ends.
  void Land() { hub->setCanRollAgain(true, 0, true); }

  // A store in the data folder instead of in memory.
  virtual bool PersistentPrefs() const { return false; }

  // Holds ownership, while prefs is the plain pointer that tests use. A test can replace the store
  // to imitate a restart, but must then update prefs and the registry as well.
  std::unique_ptr<platform::PlayerPrefs> ownedPrefs;
  platform::PlayerPrefs* prefs = nullptr;
  // dm keeps pointers into this object, so a test may change a table in place and the data manager
  // sees it.
  game::config::ConfigAssets assets;
  // One log for all recorders, which is what makes order across different features visible.
  CallLog log;
  RecUi ui;
  RecRoll roll;
  RecDice recDice;
  RecPawn pawn;
  RecNotifications notifications;
  RecAddressables addressables;
  RecSound sound;
  RecAnalytics analytics;
  // Handed to the wallet in BuildHub; tests read the shown values straight from its fields.
  RecView view;
  // The studio SDK's events, as sent (made after the registry's reset).
  std::unique_ptr<testsupport::VevivedivRecorder> sdk;

  game::DataManager* dm = nullptr;
  game::GameManager* hub = nullptr;
  game::CurrencyManager* wallet = nullptr;
  // Points to recDice once BuildHub was asked for dice, otherwise null.
  game::IDiceManager* dice = nullptr;
  RecTutorial* tutorial = nullptr;
  RecBot* bot = nullptr;
  RecHighRoller* highRoller = nullptr;

 private:
  class OutsideServices;
  void RegisterAnalytics();
  void AddTutorial();
  void AddSnapshots();

  // A member and not a local, because the registry keeps its address after SetUp has returned.
  platform::AppPaths paths_;
  // Declared after analytics and so destroyed before it, which keeps the reference inside it valid
  // for its whole life.
  std::unique_ptr<OutsideServices> outside_;
};

}  // namespace hubtest
