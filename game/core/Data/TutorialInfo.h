#pragma once
// One entry of the "TutorialInfo" document, the saved progress of a tutorial.
// The tutorial manager refers to it as TutorialManager::TutorialInfo.

#include <string>

#include "game/core/config/TutorialDataSO.h"
#include "platform/json/Json.h"

namespace game {

struct TutorialInfo {
  // The name of the type's enumeration value (for example "Shield").
  std::string name;
  config::TutorialType type = config::TutorialType::Intro;
  // The last step entered; the step count once completed. Never read back.
  int step = 0;
  bool isStarted = false;
  bool isCompleted = false;

  bool operator==(const TutorialInfo&) const = default;
};

PLATFORM_JSON_RECORD(TutorialInfo, name, type, step, isStarted, isCompleted)

}  // namespace game
