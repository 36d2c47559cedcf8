#pragma once
// The system share sheet (stand-in): records what it was asked to share.

#include <string>
#include <vector>

namespace platform {

struct ShareRequest {
  std::string text;
  std::string subject;
  std::string title;  // the sheet's heading
  std::string url;
  std::string filePath;  // a picture or file to attach
};

class ShareSheet {
 public:
  // True: the sheet was shown (the stand-in always shows it).
  bool Share(ShareRequest request);
  const std::vector<ShareRequest>& Shared() const { return shared_; }

 private:
  std::vector<ShareRequest> shared_;
};

}  // namespace platform
