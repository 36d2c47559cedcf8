#pragma once
// The survey.
// Stand-in until the survey feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/Reward/ISurveyController.h"

namespace game {

class SurveyController : public engine::Component, public ISurveyController {};

}  // namespace game
