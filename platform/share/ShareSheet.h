#pragma once
// The system share sheet. A desktop has none: a share writes its text to
// "Share.txt" in the share folder (beside the attached file the caller put
// there) and hands the text to the clipboard, so the player can paste it
// anywhere. Every share is recorded.

#include <filesystem>
#include <functional>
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
  using Clipboard = std::function<bool(const std::string& text)>;

  // Where shared text is written (none: not written).
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& Folder() const { return folder_; }
  // The system clipboard (the desktop's, through SDL); none: not copied.
  void SetClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }

  // True when the text reached the player: written or copied (or, with
  // neither a folder nor a clipboard, recorded).
  bool Share(ShareRequest request);
  const std::vector<ShareRequest>& Shared() const { return shared_; }

 private:
  std::filesystem::path folder_;
  Clipboard clipboard_;
  std::vector<ShareRequest> shared_;
};

}  // namespace platform
