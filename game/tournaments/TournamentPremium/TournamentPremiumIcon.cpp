/*
 * Builds the contest icon from child objects on a ready button and afterwards mostly switches them
 * on and off. BuildTournamentPremiumIcon leaves the root hidden, so it must run first, and
 * SetIconState with `isActive` then brings the icon up. SetIconState picks the look from the
 * player's situation, while UpdateRank drops the two rankless looks and hands the rank to
 * ShowRank. The countdown and the notification dot are driven separately from the look.
 */
#include "game/tournaments/TournamentPremium/TournamentPremiumIcon.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Hub/SideMenuPill.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;

constexpr Color kSoon{120, 144, 156, 255};
constexpr Color kEnter{67, 160, 71, 255};
constexpr Color kOffline{96, 125, 139, 255};
constexpr Color kOnline{255, 179, 0, 255};
constexpr Color kNotif{229, 57, 53, 255};
constexpr engine::Vector2 kPillText{sidemenu::kPillSize.x - 8, sidemenu::kPillSize.y - 4};

// A status pill in the row under the countdown.
engine::GameObject* Look(engine::GameObject* parent, const char* name, Color color,
                         const char* caption) {
  ui::Image* image = sidemenu::CreatePill(parent, name, sidemenu::PillRow::Second, color);
  // A null caption leaves the pill bare: the two rank backgrounds share `rankText` instead.
  if (caption != nullptr)
    TournamentIconLabel(&image->gameObject(), "Caption", caption, 20, kPillText);
  image->gameObject().SetActive(false);
  return &image->gameObject();
}

// Ignores a missing object and calls SetActive only on a real change, so repeated refreshes cost
// no extra switching.
void Show(engine::GameObject* object, bool state) {
  if (object != nullptr && object->activeSelf() != state) object->SetActive(state);
}

}  // namespace

void TournamentPremiumIcon::SetIconState(
    bool isActive, bool isPassedCityRequire, bool isSignedUp, bool isOffline,
    const std::function<void(engine::ui::Image*)>& setIconImage) {
  Show(menuObject, isActive);
  // The four conditions exclude each other. A signed-up, offline player past the city requirement
  // gets `offlineBG` and `rankText`; before that city only `soonBg` shows, signed up or not.
  Show(soonBg, !isPassedCityRequire);
  Show(enterBG, isPassedCityRequire && !isSignedUp);
  Show(offlineBG, isPassedCityRequire && isSignedUp && isOffline);
  Show(normalRankBg, isPassedCityRequire && isSignedUp && !isOffline);
  if (rankText != nullptr) Show(&rankText->gameObject(), isPassedCityRequire && isSignedUp);
  if (setIconImage) setIconImage(iconImage);
}

// Checks neither city nor sign-up, so it suits only a player who takes part. ShowRank expects the
// online state, hence the negation.
void TournamentPremiumIcon::UpdateRank(int rank, bool isOffline) {
  Show(soonBg, false);
  Show(enterBG, false);
  ShowRank(rank, !isOffline);
}

void TournamentPremiumIcon::StartTimer(engine::TimeSpan remainTime, std::function<void()> doAfter) {
  StartCountdown(kTimerKey, remainTime, std::move(doAfter),
                 "Premium contest: no countdown service; the contest end is not timed");
}

void TournamentPremiumIcon::ActivateNotif(bool state) {
  Show(notificationImg, state);
}

bool TournamentPremiumIcon::IsShown() const {
  return menuObject != nullptr && menuObject->activeSelf();
}

TournamentPremiumIcon* BuildTournamentPremiumIcon(engine::ui::Button* button) {
  engine::GameObject* root = &button->gameObject();
  auto* icon = root->AddComponent<TournamentPremiumIcon>();
  icon->menuObject = root;
  icon->iconButton = button;
  icon->iconImage = button->GetComponent<ui::Image>();
  icon->soonBg = Look(root, "soonBg", kSoon, "به زودی");
  icon->enterBG = Look(root, "enterBG", kEnter, "ورود");
  icon->offlineBG = Look(root, "offlineBG", kOffline, nullptr);
  icon->normalRankBg = Look(root, "normalRankBg", kOnline, nullptr);
  icon->rankText = TournamentIconLabel(root, "rankText", "?", 24, kPillText);
  // The label hangs on the root rather than in a pill, so it stays visible whichever rank
  // background is on.
  ui::OffsetFromParent(icon->rankText, sidemenu::PillOffset(sidemenu::PillRow::Second));
  icon->rankText->gameObject().SetActive(false);
  ui::Image* timerPill = sidemenu::CreatePill(root, "timerPill", sidemenu::PillRow::First);
  icon->timerText = TournamentIconLabel(&timerPill->gameObject(), "timerText", "", 22, kPillText);
  ui::Image* dot = ui::CreatePanel(root, "notificationImg", {26, 26}, kNotif, 13);
  // Lets taps on the dot fall through to the button.
  dot->raycastTarget = false;
  ui::OffsetFromParent(dot, {40, -40});
  icon->notificationImg = &dot->gameObject();
  icon->notificationImg->SetActive(false);
  root->SetActive(false);
  return icon;
}

}  // namespace game
