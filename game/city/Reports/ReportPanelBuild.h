#pragma once
// Builds the attack-report panel: a title, a scrolled column of report cards
// and its close button (`ReportCloseBtn`).

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ReportManager;

ReportManager* BuildReportPanel(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game
