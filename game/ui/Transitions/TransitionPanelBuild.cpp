/*
 * Builds the transition overlay in code and hands its parts to a TransitionPanelManager through
 * that object's public fields. The tree has one panel on its own canvas, with a cloud layer and a
 * raid card below it. The card carries an avatar circle and a caption for each of three raid
 * kinds. The builder starts no animation: it leaves the panel, the card and the captions inactive,
 * and the manager object itself active.
 */
#include "game/ui/Transitions/TransitionPanelBuild.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Transitions/TransitionPanelManager.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Above everything, the panels (100) included.
constexpr int kCloudSortOrder = 200;
constexpr Color kSky{207, 226, 243, 255};
constexpr Color kCloud{250, 250, 252, 255};
constexpr Color kRaidCard{69, 39, 160, 255};

// The sprite is requested at one fixed size and the diameter sets the size on screen, so the 420
// puffs and the 260 avatars share the same request.
ui::Image* Circle(engine::GameObject* parent, const char* name, Color color, float diameter) {
  ui::Image* image = ui::CreateImage(parent, name, color, {diameter, diameter});
  image->sprite = ui::CircleSprite(96);
  // The circles are decoration and must not catch taps themselves.
  image->raycastTarget = false;
  return image;
}

engine::GameObject* RaidPicture(engine::GameObject* card, const char* name, const char* caption) {
  ui::Text* text = ui::CreateText(card, name, caption, 64, ui::WidgetColors::kText, {620, 100});
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  ui::OffsetFromParent(text, {0, 170});
  // The three captions lie on the same spot, so they would cover each other if they started
  // visible.
  text->gameObject().SetActive(false);
  return &text->gameObject();
}

}  // namespace

TransitionPanelManager* BuildTransitionPanelManager(engine::Scene& scene,
                                                    engine::GameObject* root) {
  auto* transitions = scene.CreateGameObject("TransitionPanelManager", &root->transform())
                          ->AddComponent<TransitionPanelManager>();
  engine::GameObject* object =
      ui::CreateUiObject(&transitions->gameObject(), "panelObject", {0, 0});
  // Created with size zero, because stretching ties the panel to its parent's size.
  object->GetComponent<ui::RectTransform>()->Stretch();
  object->AddComponent<ui::Canvas>()->sortOrder = kCloudSortOrder;
  transitions->panelObject = object;

  // The clouds cover the screen and take every tap meant for what is under.
  engine::GameObject* clouds = ui::CreateUiObject(object, "cloudSkeleton", {0, 0});
  clouds->GetComponent<ui::RectTransform>()->Stretch();
  transitions->cloudSkeleton = clouds->AddComponent<engine::anim::SkeletonAnimation>();
  transitions->cloudSkeleton->SetSkeleton("Clouds");
  transitions->cloudSkeleton->color = kSky;
  const Vector2 puffs[] = {{160, 300},  {520, 210},  {900, 340},  {260, 760},  {820, 820},
                           {140, 1250}, {560, 1380}, {960, 1200}, {340, 1720}, {800, 1690}};
  for (const Vector2& at : puffs) {
    ui::Image* puff = Circle(clouds, "Puff", kCloud, 420);
    ui::PlaceOnCanvas(&puff->gameObject(), at);
  }

  // The card has its own active flag under the panel, so the panel can show the clouds without it.
  engine::GameObject* raid = ui::CreateUiObject(object, "trainTileAnimatorSkeleton", {720, 560});
  auto* raidGraphic = raid->AddComponent<engine::anim::SkeletonAnimation>();
  raidGraphic->SetSkeleton("RaidTransition");
  raidGraphic->color = kRaidCard;
  transitions->trainTileAnimatorSkeleton = raidGraphic;
  // Each raid kind's image receives the rival's picture; its caption shows
  // later.
  struct Kind {
    const char* image;
    const char* picture;
    const char* caption;
    // These point at the manager's own fields, so the loop below fills them directly. A new raid
    // kind needs a field for its image, one for its picture and a row in the table.
    ui::Image** imageSlot;
    engine::GameObject** pictureSlot;
  };
  const Kind kinds[] = {
      {"shutdownImage", "shutdownPicture", "شات‌دان!", &transitions->shutdownImage,
       &transitions->shutdownPicture},
      {"heistImage", "heistPicture", "دزدی!", &transitions->heistImage, &transitions->heistPicture},
      {"megaHeistImage", "megaHeistPicture", "دزدی بزرگ!", &transitions->megaHeistImage,
       &transitions->megaHeistPicture},
  };
  for (const Kind& kind : kinds) {
    ui::Image* avatar = Circle(raid, kind.image, Color::White(), 260);
    // All three avatars share this position and are not hidden here, unlike the captions; only the
    // inactive card keeps them off the screen.
    ui::OffsetFromParent(avatar, {0, -60});
    *kind.imageSlot = avatar;
    *kind.pictureSlot = RaidPicture(raid, kind.picture, kind.caption);
  }
  transitions->starsParticles = raid->AddComponent<engine::anim::Animator>();
  transitions->starsParticles->SetController("StarsParticles");
  // Both flags are cleared: activating the panel later does not bring up the card, which must be
  // activated separately.
  raid->SetActive(false);
  object->SetActive(false);
  return transitions;
}

}  // namespace game
