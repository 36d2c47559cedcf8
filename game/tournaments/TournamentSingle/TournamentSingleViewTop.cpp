/*
 * Shows the single tournament's progress in the top bar and builds the widget's objects in code.
 * SetProgressPanel dresses it from a theme and places the bar with no new tokens, while
 * UpdateProgressBar animates tokens just received; both pass the reward on to SetMilestoneReward.
 * Both also start FillProgressBarIE through the shared fill_ handle, so the running fill is
 * stopped before the next begins. A reward's text is read according to its kind: an amount to
 * print, an album number or a pawn number, which the free functions below turn into sprite keys.
 */
#include "game/tournaments/TournamentSingle/TournamentSingleViewTop.h"

#include <algorithm>
#include <charconv>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using config::RewardItems;
using engine::Color;

constexpr Color kTrack{55, 71, 79, 255};
constexpr Color kFill{255, 193, 7, 255};
constexpr Color kBack{49, 27, 146, 230};

void Show(engine::GameObject* object, bool state) {
  if (object) object->SetActive(state);
}

// Accepts the text only when the whole of it is one integer: "3" gives 3, while "3x", " 3" and an
// empty string give nullopt. Negative numbers parse too, so a caller that indexes with the result
// has to check the range itself.
std::optional<int> ReadNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A required count of zero or less gives 0 instead of a division by zero. The clamp keeps surplus
// points from overfilling the bar: 120 of 100 gives 1.
float Fraction(float points, int required) {
  return required > 0 ? std::clamp(points / float(required), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// The look starts with everything off, so a kind without a case hides all the reward objects. The
// amount background goes only with the three kinds whose text is an amount; album and pawn rewards
// show a picture instead.
MilestoneRewardLook LookOfMilestoneReward(RewardItems rewardType) {
  MilestoneRewardLook look;
  switch (rewardType) {
    case RewardItems::Dice:
      look.dice = look.amountBackground = true;
      break;
    case RewardItems::Money:
      look.cash = look.amountBackground = true;
      break;
    case RewardItems::PowerUp:
      look.megaHeist = look.amountBackground = true;
      break;
    case RewardItems::Album:
      look.album = true;
      break;
    case RewardItems::Pawn:
      look.pawn = true;
      break;
    default:
      break;
  }
  return look;
}

std::string AlbumSpriteOf(const std::vector<std::string>& albumSprites, const std::string& text) {
  const auto type = ReadNumber(text);
  // The index is checked at both ends before the lookup: with four sprites, "3" picks the last
  // one, while "4" and "-1" give an empty key.
  if (!type || *type < 0 || *type >= int(albumSprites.size())) return {};
  return albumSprites[std::size_t(*type)];
}

std::string LockedPawnSpriteOf(const std::string& text) {
  const auto type = ReadNumber(text);
  GameManager* hub = GameManager::instance();
  // Each link is checked because the pawn's theme can be reached only through a live GameManager
  // that has its pawn controller. An unreadable number, a missing link or a null theme all end in
  // an empty key.
  if (!type || hub == nullptr || hub->pawnController == nullptr) return {};
  const auto* theme = hub->pawnController->GetPawnTheme(config::PawnType(*type));
  return theme ? theme->lockPawnSprite : std::string();
}

void TournamentSingleViewTop::SetProgressPanel(const config::TournamentSingleDataSO::Theme& theme,
                                               RewardItems rewardType,
                                               const std::string& prizeAmount, int currentToken,
                                               int rewardTokenNeeded) {
  SetSpriteKey(tournomentBGImage, theme.TournamentPanelMenuBgSprite);
  SetSpriteKey(tornomentIconImage, theme.TournamentIconSprite);
  SetSpriteKey(tournomentIconBGImage, theme.TournamentIconBGSprite);
  SetSpriteKey(tournomentTitleImage, theme.TournamentPanelTitleSprite);
  // The required count is printed first: 30 tokens toward 100 read "100/30".
  if (tournamentAmountText)
    tournamentAmountText->SetText(std::to_string(rewardTokenNeeded) + "/" +
                                  std::to_string(currentToken));
  SetMilestoneReward(rewardType, prizeAmount);
  // Two fills running at once would both write fillAmount, so the old one is stopped first. Zero
  // received tokens make the new routine put the bar straight at its place, and nothing is passed
  // to run afterwards.
  if (fill_.IsRunning()) fill_.Stop();
  fill_ = StartCoroutine(FillProgressBarIE(0, currentToken, rewardTokenNeeded, nullptr));
}

void TournamentSingleViewTop::UpdateProgressBar(int tokenReceive, int currentToken,
                                                int rewardTokenNeeded, RewardItems rewardType,
                                                const std::string& prizeAmount,
                                                std::function<void()> doAfter) {
  // The text jumps to the final total at once while the bar is still moving: 30 tokens plus 20
  // received, of 100, read "100/50" from the first frame.
  if (tournamentAmountText)
    tournamentAmountText->SetText(std::to_string(rewardTokenNeeded) + "/" +
                                  std::to_string(currentToken + tokenReceive));
  if (fill_.IsRunning()) fill_.Stop();
  fill_ = StartCoroutine(
      FillProgressBarIE(tokenReceive, currentToken, rewardTokenNeeded, std::move(doAfter)));
  // The reward passed in appears as soon as the fill starts, not when it ends.
  SetMilestoneReward(rewardType, prizeAmount);
}

void TournamentSingleViewTop::StartTimer(engine::TimeSpan remaining,
                                         std::function<void()> doAfter) {
  // The countdown runs under kTimerKey, the key StopTimer also uses; with different keys StopTimer
  // would not reach this countdown.
  StartCountdown(kTimerKey, remaining, std::move(doAfter),
                 "Single tournament: no countdown service; the tournament's end is not timed");
}

// Sets every reward object on or off, so nothing of the previous kind stays visible. `text` is
// used by kind: with Album and the builder's sprite list, "2" shows "album_pack/Pro". For album
// and pawn the old amount stays in prizeAmountText, which does no harm because its background
// object is hidden.
void TournamentSingleViewTop::SetMilestoneReward(RewardItems rewardType, const std::string& text) {
  const MilestoneRewardLook look = LookOfMilestoneReward(rewardType);
  Show(cashRewardGameobject, look.cash);
  Show(diceRewardGameobject, look.dice);
  Show(megaHeistRewardGameobject, look.megaHeist);
  Show(albumRewardGameobject, look.album);
  if (pawnRewardImage) pawnRewardImage->gameObject().SetActive(look.pawn);
  Show(rewardAmountBG, look.amountBackground);
  if (look.amountBackground && prizeAmountText) prizeAmountText->SetText(text);
  if (look.album) SetSpriteKey(albumImage, AlbumSpriteOf(albumSprites, text));
  if (look.pawn) SetSpriteKey(pawnRewardImage, LockedPawnSpriteOf(text));
}

engine::Routine TournamentSingleViewTop::FillProgressBarIE(int tokenReceive, int currentToken,
                                                           int rewardTokenNeeded,
                                                           std::function<void()> doAfter) {
  ISoundManager::Current().PlayAudioClip(SoundType::Tournament_MilestoneFill);
  const float start = Fraction(float(currentToken), rewardTokenNeeded);
  const float target = Fraction(float(currentToken + tokenReceive), rewardTokenNeeded);
  if (milestoneProgressBarAmount) milestoneProgressBarAmount->fillAmount = start;
  double elapsed = 0;
  // Progress follows elapsed time, so the fill takes the same time at any frame rate. With 30
  // tokens, 20 received, 100 needed and a duration of 1 second, the bar runs from 0.3 to 0.5 and
  // stands at 0.4 after half a second. With no tokens received the loop is skipped and the target
  // is set directly below.
  while (elapsed < fillBarDuration && tokenReceive != 0) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    const float t = std::clamp(float(elapsed / fillBarDuration), 0.0f, 1.0f);
    if (milestoneProgressBarAmount)
      milestoneProgressBarAmount->fillAmount = start + (target - start) * t;
  }
  if (milestoneProgressBarAmount) milestoneProgressBarAmount->fillAmount = target;
  // The raw sum decides here, not the clamped fraction, so 90 plus 30 of 100 also counts as
  // reaching the milestone. Short of it, the routine ends with the bar left at its target.
  if (currentToken + tokenReceive < rewardTokenNeeded) {
    if (doAfter) doAfter();
    co_return;
  }
  // A milestone is reached.
  ISoundManager::Current().PlayAudioClip(SoundType::Tournament_Milestone);
  co_await engine::Wait(0.2);
  ISoundManager::Current().PlayAudioClip(SoundType::Tournament_Milestone2);
  // The full bar stays up for 0.6 seconds in all, counting the wait before the second sound, and
  // only then is it emptied and `doAfter` run.
  co_await engine::Wait(0.1 + 0.3);
  if (milestoneProgressBarAmount) milestoneProgressBarAmount->fillAmount = 0;
  if (doAfter) doAfter();
}

void TournamentSingleViewTop::SetActive(bool state) {
  Show(menuObject, state);
}

// Reads the widget's own flag only; a hidden parent does not make this false.
bool TournamentSingleViewTop::IsShown() const {
  return menuObject != nullptr && menuObject->activeSelf();
}

TournamentSingleViewTop* BuildTournamentSingleViewTop(engine::GameObject* topBar) {
  // Just inside the board, under its top row: the strip above holds the side menus.
  engine::GameObject* root = ui::CreateUiObject(topBar, "TournamentSingleTop", {520, 100});
  ui::PlaceOnCanvas(root, {540, 560});
  auto* view = root->AddComponent<TournamentSingleViewTop>();
  view->menuObject = root;

  view->iconButton = ui::CreateButton(root, "BtnTournamentSingle", "", {520, 100}, kBack);
  engine::GameObject* face = &view->iconButton->gameObject();
  // The button's own picture serves as the themed background, so SetProgressPanel repaints the
  // button itself.
  view->tournomentBGImage = view->iconButton->GetComponent<ui::Image>();
  view->tournomentIconBGImage = RoundImage(face, "tournomentIconBGImage", kFill, 86);
  ui::OffsetFromParent(view->tournomentIconBGImage, {206, 0});
  view->tornomentIconImage =
      RoundImage(&view->tournomentIconBGImage->gameObject(), "tornomentIconImage", kBack, 66);
  view->tournomentTitleImage = ui::CreateImage(face, "tournomentTitleImage", kBack, {1, 1});
  // The title lies over the button and must not catch the taps meant for it.
  view->tournomentTitleImage->raycastTarget = false;

  view->milestoneProgressBarAmount =
      RightToLeftFillBar(face, "milestoneProgressBarAmount", {280, 26}, {10, 10}, kTrack, kFill);
  view->tournamentAmountText = CenteredLabel(face, "tournamentAmountText", "0/0", 24, {280, 30});
  ui::OffsetFromParent(view->tournamentAmountText, {10, -10});
  view->timerText = CenteredLabel(face, "timerText", "", 22, {280, 30});
  ui::OffsetFromParent(view->timerText, {10, 30});

  // The milestone's reward, left of the bar.
  engine::GameObject* reward = ui::CreateUiObject(face, "MilestoneReward", {90, 90});
  ui::OffsetFromParent(reward, {-205, 0});
  view->cashRewardGameobject =
      &CenteredLabel(reward, "cashReward", "پول", 22, {90, 30})->gameObject();
  view->diceRewardGameobject =
      &CenteredLabel(reward, "diceReward", "تاس", 22, {90, 30})->gameObject();
  view->megaHeistRewardGameobject =
      &CenteredLabel(reward, "megaHeistReward", "دزدی بزرگ", 20, {90, 30})->gameObject();
  // The three labels share one spot below the amount, which works because SetMilestoneReward shows
  // at most one of them.
  for (engine::GameObject* kind :
       {view->cashRewardGameobject, view->diceRewardGameobject, view->megaHeistRewardGameobject})
    ui::OffsetFromParent(kind, {0, -22});
  view->albumRewardGameobject = ui::CreateUiObject(reward, "albumReward", {70, 70});
  view->albumImage = RoundImage(view->albumRewardGameobject, "albumImage", kFill, 64);
  CenteredLabel(view->albumRewardGameobject, "albumText", "آلبوم", 20, {70, 30});
  view->pawnRewardImage = RoundImage(reward, "pawnRewardImage", kFill, 64);
  view->rewardAmountBG = ui::CreateUiObject(reward, "rewardAmountBG", {90, 34});
  ui::OffsetFromParent(view->rewardAmountBG, {0, 18});
  view->prizeAmountText = CenteredLabel(view->rewardAmountBG, "prizeAmountText", "", 24, {90, 34});
  // The position in this list is the album type that AlbumSpriteOf looks up, so the order must not
  // change.
  view->albumSprites = {"album_pack/Basic", "album_pack/Standard", "album_pack/Pro",
                        "album_pack/Golden"};
  // Starts hidden; SetActive brings it up through menuObject, which is this same root.
  root->SetActive(false);
  return view;
}

}  // namespace game
