#pragma once
// The manager of the additive build scene. Every operation does nothing by
// default.

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

namespace game {

class IBuildManager {
 public:
  virtual ~IBuildManager() = default;
  virtual void Initialize() {}
  // Fades the ambience towards the board's (`backToBoard`) or the city's.
  virtual void ChangeCityVolume(bool /*backToBoard*/) {}
  // A landmark upgrade is in progress.
  virtual bool GetIsInBuildProgress() const { return false; }

  // What the tutorials point at in the build view: the dialogue box's anchor,
  // the hand's anchor over a card and over the back button.
  enum class TutorialAnchor { Box = 0, Hand = 1, HandClose = 2 };
  virtual engine::Transform* TutorialAnchorTransform(TutorialAnchor /*anchor*/) { return nullptr; }
  // The upgrade button of a building card; none past the cards.
  virtual engine::ui::Button* CardUpgradeButton(int /*cardIndex*/) { return nullptr; }
  // Shows or hides every building card.
  virtual void SetCardsShown(bool /*shown*/) {}
  virtual engine::ui::Button* BackToBoardButton() { return nullptr; }
  // Zooms the build camera onto a landmark and back, building nothing.
  virtual void ZoomToBuilding(int /*buildingIndex*/) {}
};

}  // namespace game
