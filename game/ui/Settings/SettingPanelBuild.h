#pragma once
// The settings menu and the small service panels it and the hub open (the
// support links, the credits, the review prompt, the pawn information).

#include "game/core/GamePlay/Management/GameplaySceneBuild.h"

namespace platform {
class DeviceInfo;
}

namespace game {

class BasePanel;
class SettingPanelScript;
class UiManager;

// Builds them under `panels`, puts them on the UI hub and binds the top
// bar's menu button to the menu.
void BuildSettingPanels(GameplaySceneBuild& build, UiManager& hub, engine::GameObject* panels);

// A tester build's additions to the menu: the version label (`versionTxt`)
// takes taps and leads to the tester panel's access-code prompt, and the
// device's identifier (`txtDeviceId`) shows under it.
void AddSettingTesterEntry(SettingPanelScript& settings, BasePanel* passwordPanel,
                           platform::DeviceInfo* device);

}  // namespace game
