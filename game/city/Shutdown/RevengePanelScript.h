#pragma once
// The shutdown's revenge panel: one card per rival who raided the player in
// the last 72 hours, with the time of their latest attack. A card's button
// switches the scene to that rival's city; the rival already in the scene is
// not offered again.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ShutdownManager;

class RevengeCardScript : public engine::Component {
 public:
  engine::ui::Image* picture = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* actionText = nullptr;
  engine::ui::Button* button = nullptr;
  engine::DateTime attackTime;

  void Setup(const std::string& pictureKey, const std::string& playerName,
             const engine::DateTime& time, std::function<void()> buttonOnClick, float widthSize);
  void SetWidth(float width);
  void SetUpActionText();
  void UpdateTime() { SetUpActionText(); }
  // "{0} ساعت" with every whole hour (days included) when at least one hour
  // has passed, else "{0} دقیقه", in the card's colours.
  static std::string ActionText(engine::TimeSpan elapsed);
};

class RevengePanelScript : public BasePanel {
 public:
  ShutdownManager* shutdownManager = nullptr;
  engine::GameObject* revengeUsersParent = nullptr;
  std::function<RevengeCardScript*(engine::GameObject* parent, int index)> cardTemplate;
  engine::ui::Button* closeButton = nullptr;
  float containerWidth = 860;

  std::vector<RevengeCardScript*> createdUsers;
  int activeUserIndex = -1;
  bool usersCreated = false;

  void CheckRevengeUsers();
  int GetActiveUserIndex() const { return activeUserIndex; }

 protected:
  void Start() override;
};

}  // namespace game
