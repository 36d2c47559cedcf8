/*
 * Hands a link to the store object and logs a warning when there is none or it refuses.
 */
#include "game/ui/ServicePanels/ConnectSupport.h"

#include "engine/core/Log.h"
#include "platform/store/AppStore.h"

namespace game {

void ConnectSupport::Open(const std::string& url) {
  if (appStore == nullptr || !appStore->OpenLink(url))
    engine::Log::Warning("Support: the link ", url, " could not be opened");
}

}  // namespace game
