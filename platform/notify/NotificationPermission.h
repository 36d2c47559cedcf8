#pragma once
// The notification permission request (stand-in: always granted). Records how
// often it was asked.

#include <functional>

namespace platform {

class NotificationPermission {
 public:
  // Answers at once, on the calling (main) thread.
  void Request(const std::function<void(bool granted)>& done = {});
  bool Granted() const { return granted_; }
  int Requests() const { return requests_; }

 private:
  bool granted_ = false;
  int requests_ = 0;
};

}  // namespace platform
