#pragma once
// The testers' log console, one per process (kept across scene loads): what
// the game logs, newest last, in a window of the newest 15000 characters
// (whole lines; a single longer line is cut to fit), on a panel that shows
// and hides from the log button, can be locked to take touches, zoomed and
// faded. Errors tint the hidden panel's button red, plain lines grey;
// warnings are left out. It can also keep the lines in "Log.txt" in the data
// folder: owner-only, rotated to "Log.old.txt" past kMaxFileBytes. Secrets
// never reach it (the log masks them before any listener). Lines logged off
// the main thread wait for the next frame.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/image/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Engine;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class LogManager : public engine::Component {
 public:
  static constexpr std::size_t kMaxChars = 15000;
  static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
  static constexpr const char* kFileName = "Log.txt";
  static constexpr const char* kOldFileName = "Log.old.txt";
  static constexpr const char* kObjectName = "LogManager";

  bool keepInAllScene = true;
  bool SavelogInFile = true;
  // The data folder the log file goes to.
  std::filesystem::path dataFolder;

  // The controls (the console's layout names them).
  engine::ui::CanvasGroup* logPanelCanvasGroup = nullptr;
  engine::ui::Image* logPanelImage = nullptr;
  engine::ui::Text* logText = nullptr;
  engine::ui::Button* logButton = nullptr;
  engine::ui::Image* logButtonImage = nullptr;
  engine::ui::Button* clearButton = nullptr;
  engine::ui::Button* LockButton = nullptr;
  engine::ui::Text* LockButtonText = nullptr;
  engine::ui::Slider* sliderZoom = nullptr;
  engine::ui::Slider* sliderFade = nullptr;

  // Builds the console with its layout on the persistent scene (hidden
  // until switched on); the live one when it exists.
  static LogManager* Create(engine::Engine& engine, const std::filesystem::path& dataFolder);
  static LogManager* Instance();

  // Appends a line to the live console.
  static void AddLog(const std::string& value);
  // The log's listener: errors red, plain lines green, warnings ignored.
  static void SetError(const std::string& condition, const std::string& stackTrace,
                       engine::LogLevel type);
  // Appends one line to the live console's file.
  static void LogToFile(const std::string& str);

  // Capturing on or off (the console's object active or not).
  void SetActive(bool active);

  void ShowLog();
  void Lock();
  void Zoom();
  void Fade();
  void Clear();
  void Reset();

  // ---- state a test reads ----
  const std::deque<std::string>& Logs() const { return logs_; }
  const std::string& ShownText() const { return text_; }
  bool isLock() const { return isLock_; }
  bool logIsShowing() const { return logIsShowing_; }
  int fontSize() const { return fontSize_; }
  float alpha() const { return alpha_; }
  std::filesystem::path FilePath() const { return dataFolder / kFileName; }
  bool saveEnable() const { return SavelogInFile; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Append(std::string value);
  void Rebuild();
  void WriteFileLine(const std::string& line);
  void TakePending();
  void ApplyLock();

  std::deque<std::string> logs_;
  std::string text_;
  bool isLock_ = false;
  bool logIsShowing_ = false;
  int fontSize_ = 14;
  float alpha_ = 0.2f;
  engine::Color tempColor_{};
  bool duplicate_ = false;
  bool fileFailed_ = false;
  int listener_ = 0;
  std::mutex pendingMutex_;
  std::vector<engine::LogRecord> pending_;
};

}  // namespace game
