#include "platform/share/ShareSheet.h"

#include "engine/core/Log.h"

namespace platform {

bool ShareSheet::Share(ShareRequest request) {
  engine::Log::Info("Share sheet: ", request.subject.empty() ? request.title : request.subject);
  shared_.push_back(std::move(request));
  return true;
}

}  // namespace platform
