#pragma once
// What the hub and the features use of the UI shell: the UI hub and the panels
// reached through it, notifications, the popup queue, scene switching, the
// transitions and sound. Every operation does nothing by default.
// One header per interface in game/core/Features/Ui/; callers include the
// ones they name, the hub all of them through this one.

#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
