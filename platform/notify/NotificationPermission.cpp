/*
 * Grants each request at once and calls back before Request returns.
 */
#include "platform/notify/NotificationPermission.h"

namespace platform {

void NotificationPermission::Request(const std::function<void(bool granted)>& done) {
  ++requests_;
  granted_ = true;
  if (done) done(granted_);
}

}  // namespace platform
