/*
 * Switches the log console on or off from a stored preference, and moves an invisible button
 * between corners as it is pressed. BuildPatternButton puts the button at the first corner, each
 * press advances patternIndex, and the press at the last corner stores the switch that
 * SetupLogManager reads at a later start. Pattern, data and dataFolder have to be set before these
 * calls.
 */
#include "game/ui/DevTools/SplashLogManager.h"

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/ui/DevTools/LogManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace ui = engine::ui;

void SplashLogManager::BuildPatternButton(engine::GameObject* canvas) {
  if (Pattern.empty() || canvas == nullptr) return;
  // Invisible, but it takes the presses in its corner.
  patternButton =
      ui::CreateButton(canvas, "LogPatternBtn", "", {160, 160}, engine::Color{0, 0, 0, 0});
  patternRT = patternButton->GetComponent<ui::RectTransform>();
  SetUpButtonInCorner(patternRT, Pattern[0]);
  patternButton->onClick.AddListener([this] { PatternBtnClick(); });
}

void SplashLogManager::SetupLogManager() {
  const bool on =
      !Pattern.empty() && data != nullptr && data->Prefs().GetInt(kLogActiveKey, 0) == 1;
  if (on) {
    SwitchConsoleOn();
    return;
  }
  // Reached when the switch is off, the pattern is empty or data is null, so a console left from
  // earlier goes away in those cases too.
  if (LogManager* console = LogManager::Instance()) {
    console->SetActive(false);
    engine::Registry::ClearIf<LogManager>(console);
    engine().Destroy(&console->gameObject());
  }
}

void SplashLogManager::SwitchConsoleOn() {
  LogManager* console = LogManager::Create(engine(), dataFolder);
  console->SetActive(true);
}

// patternIndex is the next corner to move to; it starts at 1 because the button already stands at
// Pattern[0]. With the pattern "13", the first press moves it to corner 3 and makes the index 2;
// the second finds the index equal to the length and switches on. The last increment passes the
// length, so further presses do nothing.
void SplashLogManager::PatternBtnClick() {
  const int length = static_cast<int>(Pattern.size());
  if (patternIndex < length) {
    SetUpButtonInCorner(patternRT, Pattern[static_cast<std::size_t>(patternIndex)]);
    ++patternIndex;
    return;
  }
  if (patternIndex == length) {
    if (patternButton != nullptr) patternButton->gameObject().SetActive(false);
    SwitchConsoleOn();
    if (data != nullptr) {
      data->Prefs().SetInt(kLogActiveKey, 1);
      data->Prefs().Flush();
    }
    ++patternIndex;
  }
}

void SplashLogManager::SetUpButtonInCorner(ui::RectTransform* rt, char place) {
  if (rt == nullptr) return;
  ChangePatternBtnAnchor(rt, AnchorState::Center);
  // The offset is half the button's size, inward from the corner: 160 by 160 on '2' gives {-80,
  // 80}. Any other character leaves centre anchors and the previous offset.
  const engine::Vector2 half{rt->sizeDelta->x / 2, rt->sizeDelta->y / 2};
  // The canvas's y grows downwards.
  switch (place) {
    case '1':
      ChangePatternBtnAnchor(rt, AnchorState::TopLeft);
      rt->anchoredPosition = {half.x, half.y};
      break;
    case '2':
      ChangePatternBtnAnchor(rt, AnchorState::TopRight);
      rt->anchoredPosition = {-half.x, half.y};
      break;
    case '3':
      ChangePatternBtnAnchor(rt, AnchorState::BottomRight);
      rt->anchoredPosition = {-half.x, -half.y};
      break;
    case '4':
      ChangePatternBtnAnchor(rt, AnchorState::BottomLeft);
      rt->anchoredPosition = {half.x, -half.y};
      break;
    default:
      break;
  }
}

void SplashLogManager::ChangePatternBtnAnchor(ui::RectTransform* rt, AnchorState state) {
  if (rt == nullptr) return;
  engine::Vector2 point{0.5f, 0.5f};
  switch (state) {
    case AnchorState::TopLeft:
      point = {0, 0};
      break;
    case AnchorState::TopMid:
      point = {0.5f, 0};
      break;
    case AnchorState::TopRight:
      point = {1, 0};
      break;
    case AnchorState::MiddleLeft:
      point = {0, 0.5f};
      break;
    case AnchorState::MiddleRight:
      point = {1, 0.5f};
      break;
    case AnchorState::BottomLeft:
      point = {0, 1};
      break;
    case AnchorState::BottomMid:
      point = {0.5f, 1};
      break;
    case AnchorState::BottomRight:
      point = {1, 1};
      break;
    case AnchorState::Center:
      break;
  }
  rt->anchorMin = point;
  rt->anchorMax = point;
}

}  // namespace game
