/*
 * Start takes the text component of its own object, replacing any label assigned before, and needs
 * a device to write.
 */
#include "game/ui/Settings/DeviceIdentifierScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/device/DeviceInfo.h"

namespace game {

void DeviceIdentifierScript::Start() {
  txtDeviceId = gameObject().GetComponent<engine::ui::Text>();
  if (txtDeviceId && device) txtDeviceId->SetText(device->DeviceUniqueIdentifier());
}

}  // namespace game
