#pragma once
// The UI shell on a fresh virtual-time engine with the UI and event systems:
// a gameplay hub that never starts (only its popup queue is used), a scene
// switcher whose scene and lock a test sets, a sound service that records,
// and helpers to make bare panels and to tap widgets through the real event
// path.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/Panels/PanelManager.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/FakeScenes.h"
#include "tests/support/SoundRecorder.h"

namespace uishelltest {

using testsupport::FakeScenes;
using RecordingSound = testsupport::SoundRecorder;

class UiShellFixture : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The hub's object stays inactive, so the hub neither wakes nor starts.
    engine::GameObject* hubObject = engine().CreateGameObject("GameManager");
    hubObject->SetActive(false);
    hub = hubObject->AddComponent<game::GameManager>();
    auto queue = std::make_unique<game::PanelManager>([this] { return &scenes; });
    panels = queue.get();
    hub->panelManager = std::move(queue);
    engine::Registry::Set<game::GameManager>(hub);
    sound.Install();
  }
  void TearDown() override {
    // The hub never woke, so it would not unregister itself.
    engine::Registry::Clear<game::GameManager>();
    UiFixture::TearDown();
  }

  // A panel with a bare PanelObject (no animator), hidden.
  template <typename T = game::BasePanel>
  T* MakePanel(const std::string& name, game::PanelPriority priority = game::PanelPriority::Unknown,
               game::PanelBehavior behavior = game::PanelBehavior::StayOpen) {
    engine::GameObject* object = engine().CreateGameObject(name);
    T* panel = object->AddComponent<T>();
    panel->PriorityLevel = priority;
    panel->Behavior = behavior;
    panel->PanelObject = engine::ui::CreateUiObject(object, "PanelObject");
    panel->PanelObject->SetActive(false);
    return panel;
  }

  // Closes `panel` and runs frames until its close has run.
  void CloseNow(game::BasePanel* panel) {
    panel->ClosePanel();
    RunUntil([panel] { return !panel->IsClosing(); }, 5);
  }

  // The names of the open panels, bottom first.
  std::vector<std::string> Open() const { return panels->ActivePanelNames(); }

  FakeScenes scenes;
  RecordingSound sound;
  game::GameManager* hub = nullptr;
  game::PanelManager* panels = nullptr;
};

}  // namespace uishelltest
