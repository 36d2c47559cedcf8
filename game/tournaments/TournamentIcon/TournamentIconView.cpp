/*
 * Drives the parts that tournament icons share: a countdown run by the hub's TimerManager and a
 * rank over an online or offline background. Each countdown is known by its key, which is how a
 * later call restarts or stops it. The widget pointers may be null, and each is tested before use.
 */
#include "game/tournaments/TournamentIcon/TournamentIconView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

void TournamentIconView::StartCountdown(const char* key, engine::TimeSpan remaining,
                                        std::function<void()> doAfter, const char* noTimer) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->timerManager == nullptr) {
    engine::Log::Error(noTimer);
    return;
  }
  // The timer already running under this key goes first, so a restart never leaves two feeding the
  // same text.
  hub->timerManager->StopTimer(key);
  hub->timerManager->StartTimer(
      key, remaining,
      [this](const std::string& text) {
        // Stored before the listener runs, so a listener that reads lastTimerText sees the current
        // value. The callback holds this view, which must outlive the timer or stop it.
        lastTimerText = text;
        if (timerText) timerText->SetText(text);
        if (onTimerText) onTimerText(text);
      },
      std::move(doAfter));
}

void TournamentIconView::StopCountdown(const char* key) {
  if (GameManager* hub = GameManager::instance(); hub && hub->timerManager)
    hub->timerManager->StopTimer(key);
}

void TournamentIconView::ShowRank(int rank, bool online) {
  if (normalRankBg) normalRankBg->SetActive(online);
  if (offlineBG) offlineBG->SetActive(!online);
  if (rankText) {
    rankText->gameObject().SetActive(true);
    // Only negative ranks count as unknown: -1 shows "?", while 0 shows "0".
    rankText->SetText(rank < 0 ? "?" : std::to_string(rank));
  }
}

engine::ui::Text* TournamentIconLabel(engine::GameObject* parent, const char* name,
                                      const std::string& value, int size, engine::Vector2 box) {
  namespace ui = engine::ui;
  ui::Text* text = ui::CreateText(parent, name, value, size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  return ui::FitOnOneLine(text, kMinTextSize);
}

}  // namespace game
