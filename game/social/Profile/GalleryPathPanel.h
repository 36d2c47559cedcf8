#pragma once
// The desktop's gallery: while a picture is asked for, the player types the
// path of a picture file (or drops one on the window). A file that is not a
// picture shows an error and the pick keeps waiting; cancel ends it with
// nothing.

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui
namespace platform {
class GalleryPicker;
}

namespace game {

class GalleryPathPanel : public BasePanel {
 public:
  static constexpr const char* kNotAPicture = "این فایل تصویر نیست.";

  platform::GalleryPicker* gallery = nullptr;
  engine::ui::InputField* pathInput = nullptr;
  engine::ui::Text* errorText = nullptr;
  engine::ui::Button* okBtn = nullptr;
  engine::ui::Button* cancelBtn = nullptr;

  // Hands the typed path to the waiting pick.
  void ChoosePath();
  // Ends the waiting pick with nothing.
  void Cancel();

 protected:
  void Start() override;
};

}  // namespace game
