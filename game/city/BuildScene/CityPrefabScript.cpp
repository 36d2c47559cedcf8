/*
 * Builds a city as a tree of UI nodes and lets its lights and overall weight be set afterwards.
 * InstantiateCityModel lays down sky, ground and sun, then for each landmark a node with all its
 * stages, followed by a sibling node with its effects, and finally the walkers. A BuildingModel is
 * wired only once its stages and effects exist. Landmark positions count from the top left of a
 * 1080 by 1920 view, while nodes are anchored from its centre, hence the offsets of 540 and 960; y
 * grows downwards in both.
 */
#include "game/city/BuildScene/CityPrefabScript.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/BuildScene/BuildersScript.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/city/BuildScene/CharacterMovementController.h"
#include "game/city/BuildScene/CityModelData.h"
#include "game/city/BuildScene/CityWalkerLook.h"
#include "game/city/BuildScene/DamagedBuildingByPlayer.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

void CityPrefabScript::Adjustlight(int systemMemoryMb) {
  // The limit itself counts as low memory. Shadows are only ever switched off here, so a later
  // call with a larger figure does not bring them back.
  if (systemMemoryMb > kShadowMemoryMb) return;
  for (DirectionLight& light : directionLight) light.shadows = false;
}

void CityPrefabScript::SetLights(bool on) {
  for (DirectionLight& light : directionLight)
    if (light.light) light.light->SetActive(on);
}

float CityPrefabScript::VolumeWeight() const {
  // A city without a volume reads as fully blended in, and setting its weight does nothing.
  return cityVolume ? cityVolume->alpha : 1.0f;
}

void CityPrefabScript::SetVolumeWeight(float weight) {
  if (cityVolume) cityVolume->alpha = std::clamp(weight, 0.0f, 1.0f);
}

namespace {

constexpr float kFloorHeight = 46;
constexpr float kRoofHeight = 40;
constexpr Color kDamage{40, 30, 30, 170};
constexpr Color kRubble{120, 110, 100, 255};
constexpr Color kSmoke{90, 90, 90, 200};

// Scales the three colour channels and keeps alpha: 236 darkened by 0.6 becomes 94. The share must
// lie in 0 to 1, or the result would not fit a byte.
Color Darker(Color c, float by) {
  auto d = [by](uint8_t v) { return uint8_t(float(v) * (1 - by)); };
  return Color{d(c.r), d(c.g), d(c.b), c.a};
}

constexpr float kCityMarginX = 1080;
constexpr float kCityMarginY = 1920;

ui::Image* Box(engine::GameObject* parent, const std::string& name, Color color, Vector2 size,
               Vector2 at, int radius = 0) {
  ui::Image* image = radius > 0 ? ui::CreatePanel(parent, name, size, color, radius)
                                : ui::CreateImage(parent, name, color, size);
  // Boxes are decoration; as raycast targets they could catch taps meant for the controls.
  image->raycastTarget = false;
  auto* rect = image->GetComponent<ui::RectTransform>();
  rect->anchoredPosition = at;
  return image;
}

// The height of stage `stage`'s figure above its base.
float StageHeight(int stage) {
  // Stage 2 has three floors: 46 * 3 + 40 = 178. Soot, smoke, badge and bursts are placed by this
  // height too, so a change to the figure's proportions belongs here.
  return kFloorHeight * float(stage + 1) + kRoofHeight;
}

// Stage `stage` (0-based): one floor more than the stage before, a little
// wider, windows on each floor and a roof; its "Target" sits on the roof.
// The node's origin is the base's middle (y grows downwards).
void BuildStage(engine::GameObject* model, int stage, const CityModelData::Landmark& landmark) {
  engine::GameObject* node = ui::CreateUiObject(model, "Stage" + std::to_string(stage + 1), {0, 0});
  // Grows from 70 % of the landmark's width at stage 0 to the full width at stage 5. BuildEffects
  // repeats this formula for the soot, and the two must stay equal for the soot to fit the figure.
  const float width = landmark.width * (0.7f + 0.06f * float(stage));
  const float bodyHeight = kFloorHeight * float(stage + 1);
  const float roofY = -bodyHeight - kRoofHeight / 2;
  // Depth: a shadow on the ground, falling away from the sun at the top
  // right, and a dark rim round the body and the roof.
  ui::Image* shadow =
      Box(node, "Shadow", Color{0, 0, 0, 70}, {width * 1.3f, 28}, {-width * 0.12f, -2});
  shadow->sprite = ui::CircleSprite(96);
  // The rims are made before the floors and the roof, which then cover all but a narrow edge of
  // them.
  Box(node, "Outline", Darker(landmark.body, 0.6f), {width + 8, bodyHeight + 4},
      {0, -bodyHeight / 2 - 1});
  Box(node, "RoofOutline", Darker(landmark.roof, 0.55f), {width * 0.8f + 8, kRoofHeight + 8},
      {0, roofY}, 20);
  for (int floor = 0; floor <= stage; ++floor) {
    // The centre of the floor, since boxes are placed by their middle: -23 for the lowest floor,
    // -69 for the next.
    const float y = -kFloorHeight * (float(floor) + 0.5f);
    ui::Image* body = Box(node, "Floor" + std::to_string(floor + 1),
                          floor % 2 ? landmark.body : Darker(landmark.body, 0.06f),
                          {width, kFloorHeight}, {0, y});
    // The side away from the sun in shade.
    Box(&body->gameObject(), "Shade", Darker(landmark.body, 0.28f), {width * 0.16f, kFloorHeight},
        {-width * 0.42f, 0});
    for (int w = -1; w <= 1; ++w)
      Box(&body->gameObject(), "Window", Color{69, 90, 100, 255}, {width * 0.14f, 22},
          {float(w) * width * 0.3f, 0});
  }
  Box(node, "Roof", landmark.roof, {width * 0.8f, kRoofHeight}, {0, roofY}, 18);
  engine::GameObject* target = ui::CreateUiObject(node, "Target", {10, 10});
  target->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -StageHeight(stage)};
}

// Makes one of two kinds of effect: a looping one that starts with 4 particles and keeps emitting,
// or a single burst of 24 with no emission after it. As y grows downwards, the negative gravity of
// the looping kind lifts smoke and dust, while the burst's positive gravity pulls its particles
// down.
engine::anim::ParticleEffect* Particles(engine::GameObject* parent, const std::string& name,
                                        Color color, bool loop, uint64_t seed) {
  engine::GameObject* node = ui::CreateUiObject(parent, name, {40, 40});
  auto* fx = node->AddComponent<engine::anim::ParticleEffect>();
  fx->color = color;
  fx->loop = loop;
  fx->burstCount = loop ? 4 : 24;
  fx->emissionRate = loop ? 6 : 0;
  fx->startSpeed = loop ? 90 : 420;
  fx->directionDegrees = 90;
  fx->spreadDegrees = loop ? 40 : 160;
  fx->gravity = loop ? Vector2{0, -60} : Vector2{0, 700};
  fx->startSize = loop ? 30 : 18;
  fx->seed = seed;
  return fx;
}

void BuildEffects(engine::GameObject* city, const CityModelData::Landmark& landmark,
                  std::size_t index) {
  engine::GameObject* effects = ui::CreateUiObject(city, landmark.name + "Effects", {0, 0});
  // The same anchor as the landmark's own node, so positions below count from the middle of the
  // figure's base. A landmark at 200, 760 lands at -340, -200.
  effects->GetComponent<ui::RectTransform>()->anchoredPosition = {landmark.x - 540,
                                                                  landmark.y - 960};
  // Landmarks are 17 seeds apart and the offsets used below reach at most 9, so no two effects in
  // a city share a seed: the first landmark stays within 100 to 109 and the second starts at 117.
  const uint64_t seed = 100 + index * 17;
  // The damage of each stage: the figure darkened, cracked and smoking.
  for (int stage = 0; stage < BuildingModel::kStageCount; ++stage) {
    engine::GameObject* damage =
        ui::CreateUiObject(effects, "Damage" + std::to_string(stage + 1), {0, 0});
    const float width = landmark.width * (0.7f + 0.06f * float(stage));
    const float height = StageHeight(stage);
    Box(damage, "Soot", kDamage, {width, height}, {0, -height / 2});
    Box(damage, "Crack", Color{20, 20, 20, 255}, {8, height * 0.6f}, {-width * 0.15f, -height / 2});
    Box(damage, "Crack", Color{20, 20, 20, 255}, {width * 0.4f, 8}, {width * 0.1f, -height * 0.4f});
    auto* smoke = Particles(damage, "Smoke", kSmoke, true, seed + uint64_t(stage));
    smoke->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -height};
    // Damage, builders, bursts and rubble are all built up front and hidden, ready to be switched
    // on when needed.
    damage->SetActive(false);
  }
  // The attacker's badge, over the figure's top.
  engine::GameObject* badgeNode = ui::CreateUiObject(effects, "Player Damaged", {150, 150});
  // Stage 5 is the tallest, 46 * 6 + 40 = 316. The badge's centre is at -396 and its half height
  // is 75, so it clears the tallest roof by 5 pixels and keeps that place at lower stages.
  badgeNode->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -StageHeight(5) - 80};
  auto* badge = badgeNode->AddComponent<DamagedBuildingByPlayer>();
  ui::Button* open =
      ui::CreateButton(badgeNode, "rivalAtacked", "", {150, 150}, Color{198, 40, 40, 255});
  open->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
  open->GetComponent<ui::Image>()->type = engine::SpriteMode::Simple;
  badge->rivalAtacked = &open->gameObject();
  badge->playerPicture =
      Box(&open->gameObject(), "playerPicture", Color::White(), {300, 300}, {0, 0});
  badge->playerPicture->sprite = ui::CircleSprite(96);
  badge->pawnParent = ui::CreateUiObject(&open->gameObject(), "pawnParent", {60, 60});
  badge->pawn =
      &Box(badge->pawnParent, "pawn", Color{255, 213, 79, 255}, {44, 44}, {0, 0}, 22)->gameObject();
  // The listener holds a bare pointer to the badge. The button is a child of the badge's node, so
  // the two belong to the same subtree.
  open->onClick.AddListener([badge] { badge->OpenPopUp(); });
  // Hides the button with the picture and pawn under it; the node that carries the badge component
  // stays active.
  badge->rivalAtacked->SetActive(false);
  // The builders at the figure's foot.
  engine::GameObject* builders = ui::CreateUiObject(effects, "Builders", {0, 0});
  auto* crew = builders->AddComponent<BuildersScript>();
  for (int b = 0; b < 3; ++b) {
    // Workers stand 34 pixels apart from the figure's left edge: for a width of 170 they are at
    // -65, -31 and 3.
    ui::Image* worker = Box(builders, "Builder", Color{255, 179, 0, 255}, {26, 26},
                            {-landmark.width * 0.5f + 20 + float(b) * 34, -14}, 13);
    worker->sprite = ui::CircleSprite(48);
    crew->Characters.push_back(&worker->gameObject());
  }
  builders->SetActive(false);
  auto* attack = Particles(effects, "BuildingAttack", Color{255, 87, 34, 255}, false, seed + 7);
  // Both bursts sit at the height of stage 2, whatever stage the landmark has reached.
  attack->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -StageHeight(2)};
  attack->gameObject().SetActive(false);
  auto* upgrade = Particles(effects, "BuildingUpgrade", Color{255, 235, 59, 255}, false, seed + 8);
  upgrade->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -StageHeight(2)};
  upgrade->gameObject().SetActive(false);
  // The rubble of a destroyed landmark.
  engine::GameObject* rubble = ui::CreateUiObject(effects, "DestoroyedBuildingParticles", {0, 0});
  // The larger heap rests on the ground, from 0 up to -30; the smaller one spans -26 to -50 and so
  // overlaps its top a little.
  Box(rubble, "Rubble", kRubble, {landmark.width * 0.8f, 30}, {0, -15}, 14);
  Box(rubble, "Rubble", Darker(kRubble, 0.2f), {landmark.width * 0.4f, 24}, {-20, -38}, 12);
  Particles(rubble, "Dust", kSmoke, true, seed + 9);
  rubble->SetActive(false);
}

// A strolling figure on the city's ground, drawn as a small body with a
// head that looks the way it walks.
CharacterMovementController* Walker(engine::GameObject* city, const char* name, Color color) {
  engine::GameObject* node = ui::CreateUiObject(city, name, {0, 0});
  // The node's origin is at the feet: a body 34 tall is centred at -17. The head is set 4 pixels
  // off the middle, which gives the figure a front.
  Box(node, "Body", color, {24, 34}, {0, -17}, 10);
  ui::Image* head = Box(node, "Head", Color{255, 213, 170, 255}, {20, 20}, {4, -40}, 10);
  head->sprite = ui::CircleSprite(48);
  auto* walker = node->AddComponent<CharacterMovementController>();
  walker->animator = node->AddComponent<engine::anim::Animator>();
  walker->animator->SetController("BuildWalker");
  walker->idleAnimationNames = {"Idle"};
  // Units are canvas pixels from the city's centre, z down the picture.
  walker->moveSpeed = 30;
  auto* look = node->AddComponent<CityWalkerLook>();
  look->walker = walker;
  look->picture = node->GetComponent<ui::RectTransform>();
  return walker;
}

// One figure wanders the ground in front of the landmarks; another walks
// the street from left to right, waving for a moment halfway.
void BuildWalkers(engine::GameObject* city) {
  CharacterMovementController* wanderer = Walker(city, "Walker", Color{63, 81, 181, 255});
  // With the size below, targets fall in x from -350 to 350 and z from 330 to 430. The starting
  // point lies inside that strip.
  wanderer->areaCenter = {0, 0, 380};
  wanderer->areaSize = {700, 0, 100};
  wanderer->transform().localPosition = {-100, 0, 380};
  CharacterMovementController* stroller = Walker(city, "Stroller", Color{0, 137, 123, 255});
  stroller->moveMode = CharacterMovementController::MoveMode::Waypoints;
  stroller->AddWaypoint({-380, 0, 480});
  stroller->AddWaypoint({0, 0, 480});
  // back() is the waypoint just added, so its stop has to be filled in before the next
  // AddWaypoint.
  stroller->waypoints->back().hasStop = true;
  stroller->waypoints->back().stopDuration = 2;
  stroller->waypoints->back().stopAnimationName = "Wave";
  stroller->AddWaypoint({380, 0, 480});
  // Awake places the figure only if the mode and the path are already set when it runs, so the
  // start is set here explicitly.
  stroller->MoveToWaypointInstant(0);
}

}  // namespace

// The returned component belongs to the new root node under parent. The model is only read, and
// landmarks beyond landmarkCount are not built.
CityPrefabScript* InstantiateCityModel(engine::GameObject* parent, const CityModelData& model,
                                       std::size_t landmarkCount) {
  engine::GameObject* root = ui::CreateUiObject(parent, "City_" + model.name, {0, 0});
  root->GetComponent<ui::RectTransform>()->Stretch();
  auto* city = root->AddComponent<CityPrefabScript>();
  // Put on the root, so that the weight acts on the city as a whole.
  city->cityVolume = root->AddComponent<ui::CanvasGroup>();
  // The sky and the ground reach a screen beyond every edge: the build
  // camera zooms in on a landmark off the centre, and the city must still
  // cover the whole screen (the board lies under the build view).
  ui::Image* sky = ui::CreateImage(root, "Sky", model.sky, {0, 0});
  // Negative margins push the edges outwards, past the parent's bounds.
  sky->GetComponent<ui::RectTransform>()->Stretch(-kCityMarginX, -kCityMarginY, -kCityMarginX,
                                                  -kCityMarginY);
  sky->raycastTarget = false;
  // The margin goes into the height in full and into the centre by half, so the ground grows only
  // downwards: its top edge is 1520 - 1410 = 110, the same as 560 - 450 without the margin.
  Box(root, "Ground", model.ground, {1400 + 2 * kCityMarginX, 900 + kCityMarginY},
      {0, 560 + kCityMarginY / 2});
  // The sun is the city's direction light.
  ui::Image* sun =
      Box(root, "DirectionalLight", Color{255, 241, 118, 255}, {150, 150}, {380, -640});
  sun->sprite = ui::CircleSprite(96);
  // The sun's node doubles as the light: SetLights shows or hides it.
  city->directionLight.push_back({&sun->gameObject(), true});

  // A copy, since missing landmarks are appended to it and the caller's model is const.
  CityModelData filled = model;
  if (filled.landmarks.size() < landmarkCount) {
    engine::Log::Warning("City model ", model.name, " draws ", model.landmarks.size(),
                         " landmarks of ", landmarkCount, "; the rest get plain figures");
    const CityModelData plain = CityModelData::Fallback(model.name, landmarkCount);
    // Takes the plain figure of the same index, so with 4 landmarks of 6 the figures 4 and 5 keep
    // their own places in the plain layout. Afterwards the loop below can index up to
    // landmarkCount.
    for (std::size_t i = filled.landmarks.size(); i < landmarkCount; ++i)
      filled.landmarks.push_back(plain.landmarks[i]);
  }
  for (std::size_t i = 0; i < landmarkCount; ++i) {
    const CityModelData::Landmark& landmark = filled.landmarks[i];
    engine::GameObject* node = ui::CreateUiObject(root, landmark.name, {0, 0});
    node->GetComponent<ui::RectTransform>()->anchoredPosition = {landmark.x - 540,
                                                                 landmark.y - 960};
    for (int stage = 0; stage < BuildingModel::kStageCount; ++stage)
      BuildStage(node, stage, landmark);
    auto* animator = node->AddComponent<engine::anim::Animator>();
    animator->SetController("BuildingModel");
    BuildEffects(root, landmark, i);
    auto* building = node->AddComponent<BuildingModel>();
    building->modelAnimator = animator;
    // Runs after the stages, the animator and the effects node are in place, because the wiring
    // looks for them in the finished hierarchy.
    building->WireFromHierarchy();
    // Added in loop order, which keeps the position in parents equal to the landmark index.
    city->parents.push_back(building);
  }
  BuildWalkers(root);
  return city;
}

}  // namespace game
