// After a restart: the first tutorial that was started and not completed
// decides what happens. An interrupted intro wipes the local game (keeping
// the account and the day counters) so that it starts over from nothing; the
// raid chain puts the pawn back where its tutorial begins.

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/CharacterPawn/PawnModel.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

constexpr int kShutdownTile = 15;
constexpr int kHeistTile = 19;
// "RaidOwed" of a heist a railroad landing started.
constexpr int kHeistOwed = 2;

constexpr const char* kEnterDayKey = "EnterDay";
constexpr const char* kLastEnterDayKey = "LastEnterDay";
constexpr const char* kSignUpOnSplashKey = "IsSeeSignUpOnSplash";
constexpr const char* kPhoneNumberKey = "UserPhoneNumber";
constexpr const char* kSeenTrailerKey = "isSeenTrailer";

// Plays the shutdown once the board can switch scenes.
engine::Routine LoadShutdownWhenFree() {
  co_await engine::WaitUntil([] {
    GameManager* hub = GameManager::instance();
    return hub && hub->sceneController && hub->SceneNotChanging() && hub->canRollAgain;
  });
  GameManager* hub = GameManager::instance();
  hub->canRollAgain = false;
  hub->sceneController->LoadSceneShutdown({}, {}, [] {
    if (GameManager* h = GameManager::instance()) h->setCanRollAgain(true, 0, true);
  });
}

}  // namespace

void TutorialManager::CheckTutorialActivation() {
  if (!tutorialInfoJson) return;
  const TutorialInfo* first = nullptr;
  for (const TutorialInfo& entry : *tutorialInfoJson) {
    if (entry.isStarted && !entry.isCompleted) {
      first = &entry;
      break;
    }
  }
  if (first != nullptr) {
    switch (first->type) {
      case TutorialType::Intro:
        engine::Log::Info("Tutorials: the intro was cut short; the game starts over");
        ResetAllLocalData();
        break;
      case TutorialType::Shutdown:
        Data().SetCharacterTileIndex(kShutdownTile);
        // A raid the railroad left owed is played by the raids' own resume.
        if (Data().GetRaidOwed() != 1) StartCoroutine(LoadShutdownWhenFree());
        break;
      case TutorialType::Shield:
        ResumeChainAt(TutorialType::Shield, kShutdownTile);
        break;
      case TutorialType::Heist:
        // The walk plays again and its railroad opens the heist, so a heist
        // the last walk left owed (not won) is not played apart from it.
        if (Data().GetRaidOwed() == kHeistOwed) Data().DeleteRaidOwed();
        ResumeChainAt(TutorialType::Heist, kHeistTile);
        break;
      default:
        break;
    }
  }
  SaveData();
}

void TutorialManager::ResumeChainAt(TutorialType type, int tile) {
  DataManager& data = Data();
  // A scripted roll cut short is not finished: the tutorial's rolls start
  // again from its tile, and the board's gate, closed for that walk, opens.
  platform::PlayerPrefs& prefs = data.Prefs();
  if (prefs.HasKey(BoardManager::kPendingWalkKey)) {
    engine::Log::Info(
        "Tutorials: the walk a tutorial roll left is dropped; the tutorial rolls again");
    prefs.DeleteKey(BoardManager::kPendingWalkKey);
    if (GameManager* hub = GameManager::instance()) hub->canRollAgain = true;
  }
  data.SetCharacterTileIndex(tile);
  StartTutorial(type, -1);
}

void TutorialManager::ResetAllLocalData() {
  DataManager& data = Data();
  platform::PlayerPrefs& prefs = data.Prefs();
  CreateData();
  const int enterDay = prefs.GetInt(kEnterDayKey, 0);
  const std::string lastEnterDay =
      prefs.GetString(kLastEnterDayKey, prefkeys::FormatDate(data.Clock().Now().AddDays(-1)));
  const int signUpOnSplash = prefs.GetInt(kSignUpOnSplashKey, 0);
  const std::string phoneNumber = prefs.GetString(kPhoneNumberKey, "");
  const std::string token = data.GetUserAuthToken();

  data.DeleteAllPreferences();
  data.DeleteAllFiles();

  prefs.SetInt(kEnterDayKey, enterDay);
  prefs.SetString(kLastEnterDayKey, lastEnterDay);
  prefs.SetInt(kSignUpOnSplashKey, signUpOnSplash);
  prefs.SetString(kPhoneNumberKey, phoneNumber);
  if (!token.empty()) data.SetUserAuthToken(token);
  prefs.SetInt(kSeenTrailerKey, 1);
  // The fresh progress list goes into the store's new documents, and the
  // pawns work on the store's new pawn document from here on.
  SaveData();
  if (pawnController) pawnController->model().LoadData();
  data.CommitPlayerState();
}

}  // namespace game
