#pragma once
// The testers' panel (a tester build only, behind its access code): rewrites
// money, dice, XP and city with their limits, switches the developer tools
// and test behaviours, fires test actions of other features (album packs and
// sets, a bot friend, the community chest), skips the tutorials, wipes all
// data (after a confirmation), and restarts the game from the splash so that
// every change takes effect from a clean start. Nothing is stored before
// StartGame, ClearData or RestartTesterMode except the immediate actions.

#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class DataManager;

class TestSplashScript : public BasePanel {
 public:
  static constexpr uint64_t maxMoneyAmount = 10000000000ULL;
  static constexpr int maxDiceAmount = 100000;
  static constexpr const char* testModeKey = "TestMode";
  static constexpr const char* AnalyticsActiveKey = "GAEventsActive";
  static constexpr const char* CustomDiceKey = "CustomDiceTest";
  static constexpr const char* LogActiveKey = "LogActive";
  static constexpr const char* railroadTileActiveKey = "RailroadTileActive";
  static constexpr const char* instantHeistAndShutdownKey = "InstantHeistAndShutdown";
  static constexpr const char* fpsCounterActiveKey = "FpsCounterActive";

  // ---- controls ----
  engine::ui::InputField *moneyInput = nullptr, *diceInput = nullptr, *xpInput = nullptr,
                         *albumPackCountInput = nullptr, *finishAlbumSetInput = nullptr,
                         *communityChestProgressInput = nullptr;
  engine::ui::Toggle *fastGameToggle = nullptr, *analyticsToggle = nullptr,
                     *customeDiceToggle = nullptr, *logToggle = nullptr,
                     *railroadTileActiveToggle = nullptr, *instantHeistAndShutdownToggle = nullptr,
                     *fpsCounterToggle = nullptr, *communityChestProgressToggle = nullptr;
  engine::ui::Text* cityText = nullptr;
  engine::GameObject* closeBtnGO = nullptr;
  engine::GameObject* clearDataConfirm = nullptr;
  engine::ui::Text* skipTutorialText = nullptr;
  // The cities' Persian names, in order (the art configuration's).
  std::vector<std::string> cityNames;
  std::string SplashScene = "Splash";

  // ---- working values ----
  uint64_t moneyAmount = 0;
  int diceAmount = 0, xpAmount = 0, cityIndex = 0, albumPackCount = 1, finishAlbumSetNumber = 1,
      communityChestProgressNumber = -1, maxXpAmount = 0;
  bool fastGame = false, analyticsActive = false, customDice = false, logActive = true,
       railroadTileActive = true, instantHeistAndShutdown = false, fpsCounterActive = true,
       communityChestProgressActive = false;

  // ---- operations (bound to the controls) ----
  void ChooseCity(int index);
  void MoneyValueChanges(const std::string& money);
  void MaxMoney();
  void MinMoney();
  void DiceValueChanges(const std::string& dice);
  void MaxDice();
  void MinDice();
  void XpValueChanges(const std::string& xp);
  void MaxXP();
  void MinXP();
  void ToggleFastGame(bool state) { fastGame = state; }
  void ToggleGAEventMode(bool state);
  void ToggleCustomDice(bool state) { customDice = state; }
  void ToggleLogMode(bool state) { logActive = state; }
  void ToggleRailroadTileActive(bool state) { railroadTileActive = state; }
  void ToggleInstantHeistAndShutdown(bool state) { instantHeistAndShutdown = state; }
  void ToggleFpsCounterMode(bool state) { fpsCounterActive = state; }
  void ToggleCommunityChestProgressMode(bool state);
  void CommunityChestProgressValueChanges(const std::string& levelIndex);
  void SkipTutorialBtn();
  void AlbumPackValueChanges(const std::string& packCount);
  void OpenAlbumPack();
  void FinishAlbumSetValueChanges(const std::string& newNumber);
  void FinishSet();
  void FinishAlbum();
  void AddFriend();
  void SetCommunityChestToReady();
  void StartGame();
  // Asks first; ConfirmClearData wipes.
  void ClearData();
  void ConfirmClearData();
  void RestartTesterMode();

  // The level-ups a tester XP grants.
  void GetLevelUpRewards(int xp);

  // Opening loads the working values from the stored state.
  void OpenPanel() override {
    Opening();
    BasePanel::OpenPanel();
  }
  void OpenPanel(bool hasSound) override {
    Opening();
    BasePanel::OpenPanel(hasSound);
  }

 private:
  void Opening();
  void LoadValues();
  void ShowValues();
  void ShowCity();
  void Restart();
  DataManager* Data() const;
};

}  // namespace game
