#pragma once
// The build the offers that fill with the dice multiplier share (the piggy
// bank, shield to dice): the offer's panel, its information panel opened by
// the panel's info button, and its board icon (when the scene has the icon's
// menu) whose tap goes to the controller. Each offer adds its own panel and
// the icon's own parts.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/shop/SpecialOffer/OfferBoardIcon.h"
#include "game/shop/SpecialOffer/OfferMultiplierInfo.h"

namespace game {

struct MultiplierOfferLook {
  const char* infoObject;
  const char* infoPanelId;
  std::string title;
  std::string description;
  const char* infoCloseName;
  const char* iconName;
  std::string iconCaption;
  engine::Color iconColor;
  engine::Vector2 iconAt;
  const char* iconAnimatorController;
};

// `buildView(scene)` makes the offer's panel (with its `infoButton`);
// `addToIcon(icon, root)` adds the icon's own parts under its button.
template <class Icon, class Controller, class BuildView, class AddToIcon>
void BuildMultiplierOffer(engine::Scene& scene, engine::GameObject* iconParent,
                          Controller& controller, const MultiplierOfferLook& look,
                          BuildView buildView, AddToIcon addToIcon) {
  auto* view = buildView(scene);
  auto* info = scene.CreateGameObject(look.infoObject)->AddComponent<OfferMultiplierInfo>();
  info->PanelId = look.infoPanelId;
  BuildOfferMultiplierInfo(*info, look.title, look.description, look.infoCloseName);
  controller.view = view;
  controller.info = info;
  view->infoButton->onClick.AddListener([info] { info->OpenPanel(); });
  if (iconParent == nullptr) return;
  OfferBoardIconParts parts =
      BuildOfferBoardIcon(iconParent, look.iconName, look.iconCaption, look.iconColor, look.iconAt);
  auto* icon = parts.slot->AddComponent<Icon>();
  icon->button = parts.button;
  icon->timerText = parts.timerText;
  engine::GameObject* root = &parts.button->gameObject();
  icon->iconRoot = root;
  icon->iconAnimator = root->AddComponent<engine::anim::Animator>();
  icon->iconAnimator->SetController(look.iconAnimatorController);
  addToIcon(*icon, root);
  controller.icon = icon;
  icon->button->onClick.AddListener([&controller] { controller.ClickOnIcon(); });
}

}  // namespace game
