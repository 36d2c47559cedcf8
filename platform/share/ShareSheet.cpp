/*
 * Tries the file and the clipboard independently, so one can fail while the other still delivers
 * the text, and keeps the request whether or not it was delivered.
 */
#include "platform/share/ShareSheet.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

bool ShareSheet::Share(ShareRequest request) {
  engine::Log::Info("Share sheet: ", request.subject.empty() ? request.title : request.subject);
  bool delivered = false;
  if (!folder_.empty()) {
    std::error_code error;
    // The error is not read here: a folder that could not be made leaves the stream unopened,
    // which the check after close catches.
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path file = folder_ / "Share.txt";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << request.text;
    if (!request.filePath.empty()) out << "\n" << request.filePath;
    // Closing before the check flushes the buffer, so a late write error such as a full disk
    // counts.
    out.close();
    if (out) {
      delivered = true;
      engine::Log::Info("Share sheet: the text is in ", file.string());
    } else {
      engine::Log::Warning("Share sheet: ", file.string(), " could not be written");
    }
  }
  if (clipboard_) {
    if (clipboard_(request.text)) {
      delivered = true;
      engine::Log::Info("Share sheet: the text is on the clipboard");
    } else {
      engine::Log::Warning("Share sheet: the clipboard did not take the text");
    }
  }
  // A sheet with neither only records (the tests' sheet).
  if (folder_.empty() && !clipboard_) delivered = true;
  shared_.push_back(std::move(request));
  return delivered;
}

}  // namespace platform
