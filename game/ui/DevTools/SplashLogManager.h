#pragma once
// The splash's part of the log console: at splash start it applies the
// stored switch ("LogActive" 1: the console captures; anything else: it is
// off and gone), and in a tester build it owns the hidden pattern button,
// which walks the screen's corners: one press in each corner of the pattern,
// in order, switches the console on and stores "LogActive" 1. A release build
// has neither the button nor the console.

#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class DataManager;
class LogManager;

class SplashLogManager : public engine::Component {
 public:
  static constexpr const char* kLogActiveKey = "LogActive";
  enum class AnchorState {
    TopLeft = 0,
    TopMid = 1,
    TopRight = 2,
    MiddleLeft = 3,
    Center = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomMid = 7,
    BottomRight = 8
  };

  // The tester build's pattern (digits 1 to 4: top-left, top-right,
  // bottom-right, bottom-left); empty: a release build, no pattern button.
  std::string Pattern;
  // The console's data folder (where it may keep its file).
  std::string dataFolder;
  DataManager* data = nullptr;
  engine::ui::Button* patternButton = nullptr;
  engine::ui::RectTransform* patternRT = nullptr;
  int patternIndex = 1;

  // Adds the pattern button (tester builds) to the splash's canvas.
  void BuildPatternButton(engine::GameObject* canvas);
  void SetupLogManager();
  void PatternBtnClick();
  static void SetUpButtonInCorner(engine::ui::RectTransform* rt, char place);
  static void ChangePatternBtnAnchor(engine::ui::RectTransform* rt, AnchorState state);

 private:
  void SwitchConsoleOn();
};

}  // namespace game
