#pragma once
// The desktop's payment step as the player sees it: a small dialog naming
// what is bought and its price; "خرید" charges, "انصراف" (or the dimmed
// background) cancels. It answers the desktop purchase provider.

#include <functional>
#include <string>

#include "engine/scene/WeakRef.h"
#include "game/ui/Panels/BasePanel.h"
#include "platform/store/PurchaseProvider.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace platform {
class DesktopPurchaseProvider;
}

namespace game {

class PurchaseConfirmPanel : public BasePanel {
 public:
  engine::ui::Text* description = nullptr;
  engine::ui::Button* confirmButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  // The provider it answers; set by the build.
  platform::DesktopPurchaseProvider* provider = nullptr;
  // The shop: a question asked while it is shown is cancelled when it closes.
  engine::WeakRef<BasePanel> shop;

  // Shows the dialog for `request`; `answer` runs once with the choice.
  void Ask(const platform::PurchaseRequest& request, std::function<void(bool)> answer);
  // The question for a request.
  static std::string Question(const platform::PurchaseRequest& request);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Back cancels an open question.
  bool HandleBack() override;

 private:
  void Answer(bool confirmed);
  std::function<void(bool)> answer_;
  bool askedOverShop_ = false;
};

}  // namespace game
