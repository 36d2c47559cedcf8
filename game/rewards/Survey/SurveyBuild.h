#pragma once
// The survey panel under the scene's panels.

#include "game/core/GamePlay/Management/GameplaySceneBuild.h"

namespace game {

class SurveyViewPanel;

SurveyViewPanel* BuildSurveyPanel(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game
