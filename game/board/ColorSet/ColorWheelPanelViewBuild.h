#pragma once
// The colour wheel's panel, built in code: ten slots round the wheel's
// coloured centre (the wheels left), the pointer at the top, and the bottom
// strip with the spin button ("ColorWheelSpinBtn") and the auto-spin bar.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class ColorWheelPanelView;

ColorWheelPanelView* BuildColorWheelPanelView(engine::Scene& scene, engine::Transform* parent);

}  // namespace game
