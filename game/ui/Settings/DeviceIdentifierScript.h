#pragma once
// A label that shows the device's unique identifier. Only a tester build
// puts one on screen (next to the settings' version); a release build shows
// no identifier.

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}
namespace platform {
class DeviceInfo;
}

namespace game {

class DeviceIdentifierScript : public engine::Component {
 public:
  engine::ui::Text* txtDeviceId = nullptr;
  // Where the identifier comes from (wired by the build).
  platform::DeviceInfo* device = nullptr;

 protected:
  // Finds the label on its own object and writes the identifier into it.
  void Start() override;
};

}  // namespace game
