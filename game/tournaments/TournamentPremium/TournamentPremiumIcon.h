#pragma once
// The premium contest's icon on the board's right side menu: the contest
// button with one of four looks (soon: before the fourth city; enter: not
// signed up; the rank on its online or offline background), the rank ("?"
// while unknown) and the countdown to the contest's end under it.

#include <functional>

#include "engine/core/DateTime.h"
#include "game/tournaments/TournamentIcon/TournamentIconView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class TournamentPremiumIcon : public TournamentIconView {
 public:
  // The countdown's key in the scene's TimerManager.
  static constexpr const char* kTimerKey = "TournamentPremium";

  engine::GameObject* menuObject = nullptr;  // the whole icon
  engine::GameObject* notificationImg = nullptr;
  engine::GameObject* soonBg = nullptr;
  engine::GameObject* enterBG = nullptr;
  engine::ui::Image* iconImage = nullptr;

  // Shown only when `isActive`; the look by the city requirement, the
  // sign-up and the connection. `setIconImage` (may be empty) fills the picture.
  void SetIconState(bool isActive, bool isPassedCityRequire, bool isSignedUp, bool isOffline,
                    const std::function<void(engine::ui::Image*)>& setIconImage);
  // `rank` below 0 shows "?".
  void UpdateRank(int rank, bool isOffline);
  // Restarts the countdown; `doAfter` runs at its end (at once when no time is left).
  void StartTimer(engine::TimeSpan remainTime, std::function<void()> doAfter);
  void ActivateNotif(bool state);
  bool IsShown() const;
};

// Fits the icon onto the side menu's contest button.
TournamentPremiumIcon* BuildTournamentPremiumIcon(engine::ui::Button* button);

}  // namespace game
