#pragma once
// What the hub, the wallet and the other features use of rewards and
// progression. Every operation does nothing by default.
// One header per interface in game/core/Features/Reward/; callers include the
// ones they name, the hub all of them through this one.

#include "game/core/Features/Reward/IDailyRewardScript.h"
#include "game/core/Features/Reward/ILevelUpController.h"
#include "game/core/Features/Reward/ILevelUpTransitionPanel.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IQuickWinViewPanel.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/ISurveyController.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
