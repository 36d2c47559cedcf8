#pragma once
// What the daily and the premium tournaments' icons on the board share: the
// countdown under the icon, run by the scene's TimerManager, and the rank
// ("?" while unknown) on its online or offline background.

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
struct Vector2;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class TournamentIconView : public engine::Component {
 public:
  engine::ui::Button* iconButton = nullptr;
  engine::GameObject* offlineBG = nullptr;
  engine::GameObject* normalRankBg = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::ui::Text* rankText = nullptr;
  // The countdown's last text, for views that show it too.
  std::string lastTimerText;
  // Also gets every countdown text (a panel's time text); may be empty.
  std::function<void(const std::string&)> onTimerText;

 protected:
  // Restarts the countdown `key`; `doAfter` runs when it ends (at once, inside
  // the call, when no time is left). Without a timer service nothing counts
  // down and `noTimer` is logged.
  void StartCountdown(const char* key, engine::TimeSpan remaining, std::function<void()> doAfter,
                      const char* noTimer);
  void StopCountdown(const char* key);
  // The rank on the background for the connection; `rank` below 0 shows "?".
  void ShowRank(int rank, bool online);
};

// A centred one-line caption of the icons.
engine::ui::Text* TournamentIconLabel(engine::GameObject* parent, const char* name,
                                      const std::string& value, int size, engine::Vector2 box);

}  // namespace game
