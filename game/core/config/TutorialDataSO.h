#pragma once
// The steps of every tutorial: dialogue, box and hand offsets and whether the continue button and
// the pointing hand show.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/config/EnumTraits.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class TutorialType : int32_t {
  Intro = 0,
  Shutdown = 1,
  Shield = 2,
  Board = 3,
  Heist = 4,
  LevelUp = 5,
  HouseToken = 6,
  CompleteTown = 7,
  GameMultiplier = 8,
  FinishedTotalDice = 9,
  Album = 10,
};

template <>
struct EnumTraits<TutorialType> {
  static constexpr std::string_view name = "TutorialType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(TutorialType, Intro),
      GAME_CONFIG_ENUM_VALUE(TutorialType, Shutdown),
      GAME_CONFIG_ENUM_VALUE(TutorialType, Shield),
      GAME_CONFIG_ENUM_VALUE(TutorialType, Board),
      GAME_CONFIG_ENUM_VALUE(TutorialType, Heist),
      GAME_CONFIG_ENUM_VALUE(TutorialType, LevelUp),
      GAME_CONFIG_ENUM_VALUE(TutorialType, HouseToken),
      GAME_CONFIG_ENUM_VALUE(TutorialType, CompleteTown),
      GAME_CONFIG_ENUM_VALUE(TutorialType, GameMultiplier),
      GAME_CONFIG_ENUM_VALUE(TutorialType, FinishedTotalDice),
      GAME_CONFIG_ENUM_VALUE(TutorialType, Album),
  };
};

struct TutorialDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "TutorialDataSO";

  // One step.
  struct TutorialSteps {
    std::string Dialogue;  // Persian text; empty hides the box
    engine::Vector2 BoxOffset;
    engine::Vector2 HandOffset;
    bool hasSkip = false;  // shows the continue button
    bool hasHand = false;  // shows the pointing hand
  };

  struct TutorialInfo {
    std::string name;  // label for the editor
    TutorialType tutorialType = TutorialType::Intro;
    std::vector<TutorialSteps> StepsData;  // in step order
  };

  std::vector<TutorialInfo> TutorialData;  // at most one entry per TutorialType
};

void ReadFields(ObjectReader& r, TutorialDataSO& v);

}  // namespace game::config
