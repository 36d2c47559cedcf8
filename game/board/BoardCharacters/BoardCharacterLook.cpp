/*
 * Sets up the board's three wandering figures and keeps a flat picture in step with each.
 * BuildBoardCharacters splits a figure in two: an object under the environment that holds its
 * behaviour and animator, and a picture object under the drawn world. LateUpdate carries position,
 * reaction state and mirroring from the first to the second, while a tap travels back through
 * OnPointerClick to ReAct. The picture holds its figure by a weak reference, which is how it
 * learns that the figure is gone.
 */
#include "game/board/BoardCharacters/BoardCharacterLook.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/anim/FrameGrid.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/board/BoardCharacters/CameraFacingBillboard.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/board/BoardCharacters/CharacterReactionManager.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBodySize = 40;
constexpr float kHeadSize = 26;

// The figures of a board: where each stands first, the rectangle it wanders
// in (x and z of the board's plane, inside the ring of tiles) and its colours.
struct Figure {
  const char* name;
  Vector3 start;
  Vector2 areaMin, areaMax;
  Color body, head;
};
// Each start lies inside its own rectangle. The first figure keeps to the left of the centre (x
// -3.2 to -1), the second to the right, the third to the near side (z -3.2 to -1.6).
constexpr std::array<Figure, 3> kFigures{{
    {"BoardCharacter1",
     {-2, 0, 1},
     {-3.2f, -3},
     {-1, 3},
     {30, 136, 229, 255},
     {255, 204, 128, 255}},
    {"BoardCharacter2", {2, 0, -1}, {1, -3}, {3.2f, 3}, {216, 27, 96, 255}, {141, 110, 99, 255}},
    {"BoardCharacter3",
     {0, 0, -2.5f},
     {-1.5f, -3.2f},
     {1.5f, -1.6f},
     {251, 140, 0, 255},
     {255, 224, 178, 255}},
}};

}  // namespace

// The height y is left out. With the centre at {0, 0}, the first figure's start {-2, 0, 1} gives
// {-200, -100}: 200 pixels left and 100 up.
Vector2 BoardCharacterLook::PictureAt(Vector3 position) const {
  // The plane's z points up the screen.
  return {centre.x + position.x * kPixelsPerUnit, centre.y - position.z * kPixelsPerUnit};
}

void BoardCharacterLook::OnPointerClick(engine::PointerEventData& /*event*/) {
  if (CharacterReaction* f = figure.Get()) f->ReAct(true);
}

void BoardCharacterLook::LateUpdate() {
  CharacterReaction* f = figure.Get();
  if (f == nullptr) {
    engine().Destroy(&gameObject());
    return;
  }
  // Unscaled time keeps the drawing steps independent of the game's time scale.
  const double now = engine().clock().unscaledTime();
  if (body == nullptr ||
      !engine::anim::DueOnFrameGrid(now, f->isReactioning ? kReactionFrameRate : kWalkFrameRate,
                                    nextDraw_))
    return;

  // These resting values also apply once a reaction ends, so the next due step puts the picture
  // back on the ground at full size.
  float hop = 0, squash = 1;
  if (f->isReactioning && f->animator) {
    const engine::anim::AnimatorStateInfo state = f->animator->GetCurrentStateInfo();
    // The clamp holds a finished clip at 1, where both curves are back at about zero. A jump peaks
    // at 36 pixels when t is 0.5; a clap swells four times, to 1.15 at t = 1/8, 3/8, 5/8 and 7/8.
    const float t = std::clamp(float(state.normalizedTime), 0.0f, 1.0f);
    const float pi = std::numbers::pi_v<float>;
    if (state.IsName("jump")) hop = std::sin(pi * t) * kJumpHeight;
    if (state.IsName("clap")) squash = 1 + 0.15f * std::abs(std::sin(4 * pi * t));
  }
  const Vector2 at = PictureAt(f->transform().localPosition);
  // Whole pixels make movement too small to show compare equal below, so nothing is set for it.
  // The hop is subtracted because the canvas's y points down.
  const Vector2 shown{std::round(at.x), std::round(at.y - hop)};
  if (shown != shownAt_) {
    shownAt_ = shown;
    body->anchoredPosition = shown;
  }
  const int mirror = billboard && billboard->mirrored ? -1 : 1;
  // The shown values start at -1 and 0, which no real squash or mirror equals, so the first drawn
  // step sets the scale.
  if (squash != shownSquash_ || mirror != shownMirror_) {
    shownSquash_ = squash;
    shownMirror_ = mirror;
    body->transform().localScale = {float(mirror) * squash, squash, 1};
  }
}

CharacterReactionManager* BuildBoardCharacters(engine::GameObject& environment,
                                               engine::GameObject* world, Vector2 centre) {
  engine::Scene* scene = environment.scene();
  if (scene == nullptr) return nullptr;
  auto* manager = environment.AddComponent<CharacterReactionManager>();
  for (const Figure& d : kFigures) {
    engine::GameObject* object = scene->CreateGameObject(d.name, &environment.transform());
    object->transform().localPosition = d.start;
    auto* figure = object->AddComponent<CharacterReaction>();
    figure->areaMin = d.areaMin;
    figure->areaMax = d.areaMax;
    figure->moveSpeed = BoardCharacterLook::kWalkSpeed;
    figure->animator = object->AddComponent<engine::anim::Animator>();
    figure->animator->SetController("BoardCharacter");
    manager->middleBoardCharacters.push_back(figure);
    // Without a drawn world the figures still walk, react and belong to the manager; they just
    // have no picture.
    if (world == nullptr) continue;

    // The picture: a round body with a head that looks to one side, so a
    // mirrored picture shows which way the figure faces.
    ui::Image* body = ui::CreateImage(world, d.name, d.body, {kBodySize, kBodySize + 10});
    body->sprite = ui::RoundedSprite(16);
    body->type = engine::SpriteMode::Sliced;
    ui::Image* head = ui::CreateImage(&body->gameObject(), "Head", d.head, {kHeadSize, kHeadSize});
    head->sprite = ui::CircleSprite(48);
    // The click handler sits on the body's object, so the head takes no pointer hits of its own.
    head->raycastTarget = false;
    ui::PlaceOnCanvas(&head->gameObject(), {kBodySize / 2 + 4, 4});
    auto* look = body->gameObject().AddComponent<BoardCharacterLook>();
    look->figure = figure;
    look->centre = centre;
    look->body = body->GetComponent<ui::RectTransform>();
    look->billboard = body->gameObject().AddComponent<CameraFacingBillboard>();
    look->billboard->figure = figure;
    // PictureAt needs the centre set above. Placing the picture here puts it at the start point
    // before its first LateUpdate.
    ui::PlaceOnCanvas(&body->gameObject(), look->PictureAt(d.start));
  }
  return manager;
}

}  // namespace game
