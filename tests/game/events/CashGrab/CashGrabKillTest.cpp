// A cash-grab game dealt by a chance card pays exactly once whatever moment
// the process is killed at. Each child boots the real game in virtual time,
// and three times over deals the cash-grab card, turns it over, plays the
// game by tapping every note and claims; the parent kills it at a chosen
// step (and a random moment after it).
//
// The child counts each card in a key of its own, saved in the card's
// commit; the card stays owed until the claim saves its payout. Every start
// must find the cash paid equal to one game's worth for each card counted
// and no longer owed.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/TileAction/ChanceTileScript.h"
#include "game/boot/GameProcess.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CashGrabDataSO.h"
#include "game/core/config/ShopDataSO.h"
#include "game/events/CashGrab/CashGrabController.h"
#include "game/events/CashGrab/CashGrabGamePlay.h"
#include "game/events/CashGrab/CashGrabModel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/TempDir.h"

namespace cashgrabkilltest {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kBaseMoney = 1000;
constexpr int kNotes = 3;
constexpr const char* kDayKey = "KillTestDay";
constexpr const char* kCardsKey = "KillTestCashGrabCards";

struct Counts {
  int cards = 0, owed = 0;
  uint64_t perGame = 0, gained = 0;
};

constexpr char kSteps[] = {'d', 'f', 'g', 't', 'r', 'k', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'd':
      return "card dealt";
    case 'f':
      return "game opened by the card";
    case 'g':
      return "grab started";
    case 't':
      return "first note tapped";
    case 'r':
      return "result shown";
    case 'k':
      return "claim tapped";
    case 'p':
      return "payout saved";
    default:
      return "the round done";
  }
}

enum class Mode { Setup, Play, Finish };

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.cards = prefs.GetInt(kCardsKey, 0);
  c.owed = prefs.HasKey(game::CardManager::kPendingCardKey) ? 1 : 0;
  c.gained = data.GetTotalMoney() - kBaseMoney;
  const auto& shop = data.shopDataSO->cityShopDatas.at(0);
  c.perGame = kNotes * game::CashGrabModel::NoteValue(shop.shopMoneyItems.at(0).count, 0.1f);
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 29);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    // Every game has the same three notes, so each claim pays the same.
    game::config::CashGrabDataSO fixed;
    fixed.cashTypeData = {{game::config::CashType::Grey, kNotes, kNotes, 0.1f}};
    data.cashGrabDataSO = &fixed;
    const engine::DateTime start(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    if (mode != Mode::Setup) testsupport::SendReport(fd, Measure(data, prefs));
    const int day = prefs.GetInt(kDayKey, 0) + 1;
    prefs.SetInt(kDayKey, day);
    data.CommitPlayerState();
    engine.clock().SetUtcNow(start.AddDays(day));
    game::GameManager* hub = child.LoadScenes();
    auto* grab = hub ? dynamic_cast<game::CashGrabController*>(hub->cashGrabController) : nullptr;
    auto* board = hub ? dynamic_cast<game::BoardManager*>(hub->boardManager) : nullptr;
    auto* chance = board && board->tiles.size() > 7
                       ? dynamic_cast<game::ChanceTileScript*>(board->tiles[7])
                       : nullptr;
    if (grab == nullptr || chance == nullptr || chance->cardManager == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      prefs.SetString("TotalMoney", std::to_string(kBaseMoney));
      prefs.SetInt("GameMultiplier", 1);
      data.CommitPlayerState();
      _exit(0);
    }
    game::CardManager& cards = *chance->cardManager;
    game::CashGrabGamePlay& game = *grab->_viewGamePlay;
    auto step = child.Stepper();
    int round = 0;
    bool opened = false, tapped = false, resulted = false, claimed = false;
    uint64_t moneyAtClaim = 0;
    double nextCardTap = 0;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      if (frame == 2) grab->IncreaseCashGrabTime(600);
      if (frame < 3) continue;
      const double now = engine.clock().time();
      if (cards.CurrentCard() != nullptr) {
        // The card turns over at the first tap and opens the game at the second.
        if (now >= nextCardTap) {
          cards.clickBtn->onClick.Invoke();
          nextCardTap = now + 0.6;
        }
        continue;
      }
      if (game.IsShown() || game.isInClaimReward) {
        if (!opened) {
          opened = true;
          step('f');
        }
        if (game.canGrab) {
          game.StartGrab();
          step('g');
          continue;
        }
        // Every note is tapped as soon as it shows (a tapped note ignores
        // more taps until it is gone at the end of the frame).
        auto& notes = game.cashParentTransform->transform();
        for (int i = 0; i < notes.childCount(); ++i) {
          auto* button = notes.GetChild(i)->gameObject().GetComponent<engine::ui::Button>();
          if (button == nullptr) continue;
          button->onClick.Invoke();
          if (!tapped) {
            tapped = true;
            step('t');
          }
        }
        if (game.ResultShown() && !resulted) {
          resulted = true;
          step('r');
        }
        if (resulted && !claimed && game.botPanel->activeSelf()) {
          claimed = true;
          moneyAtClaim = data.GetTotalMoney();
          game.claimButton->onClick.Invoke();
          step('k');
        }
        if (claimed && data.GetTotalMoney() != moneyAtClaim && moneyAtClaim != 0) {
          moneyAtClaim = 0;
          step('p');
        }
        continue;
      }
      if (!hub->canRollAgain) continue;
      if (opened) {
        opened = tapped = resulted = claimed = false;
        ++round;
      }
      if (round >= 3) {
        testsupport::EndOfPlay(
            mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
      }
      // The card and its record are saved together.
      prefs.SetInt(kCardsKey, prefs.GetInt(kCardsKey, 0) + 1);
      chance->TestCashGrab();
      data.CommitPlayerState();
      nextCardTap = now + 0.3;
      step('d');
    }
  }
  _exit(7);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  ASSERT_GT(c.perGame, 0u);
  EXPECT_EQ(c.gained, c.perGame * uint64_t(c.cards - c.owed))
      << "each card's game is paid once, and a card still owed is not paid yet";
}

TEST(CashGrabKillTest, AKillAtAnyStepOfACashGrabDealtByACardPaysItsGameOnce) {
  testsupport::TempDir dir("cash-grab-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.mustKill = "dfgtrkp";
  k.rounds = 16;
  k.seed = 108;
  k.stepName = StepName;
  k.unfinished = "the last games were not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.owed, 0);
  EXPECT_GE(atEnd.cards, 8) << "too few games to prove anything";
}

}  // namespace
}  // namespace cashgrabkilltest
