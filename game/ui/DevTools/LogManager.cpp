/*
 * Collects the engine's log records and shows them on an in-game console, also writing them to a
 * file when saving is enabled. A listener only queues records; Update drains the queue through
 * SetError, which colours each one and hands it to Append. Append keeps a bounded list of lines
 * from which the whole text is rebuilt. The Log button toggles the panel, and Lock decides whether
 * the panel and its sliders take touches. One instance lives in the registry, and the static calls
 * go through it.
 */
#include "game/ui/DevTools/LogManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace game {

namespace ui = engine::ui;

namespace {

constexpr int kSortOrder = 1000;
constexpr engine::Color kPanelColor{0, 0, 0, 255};
constexpr engine::Color kButtonColor{69, 90, 100, 255};
constexpr engine::Color kRed{255, 0, 0, 255};
constexpr engine::Color kGrey{128, 128, 128, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr const char* kClearedText = "<color=white>Log:</color>\n";

std::string Joined(const std::deque<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // The newline goes before a line, not after it, so the text never gains a trailing one from
    // joining.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// The length of the lines joined, without building the text.
std::size_t JoinedLength(const std::deque<std::string>& lines) {
  // One newline is counted between neighbours, so "ab" and "cde" make 1 + 2 + 3 = 6. The empty
  // case is separate because size() is unsigned and subtracting 1 from 0 would wrap.
  std::size_t length = lines.empty() ? 0 : lines.size() - 1;
  for (const std::string& line : lines) length += line.size();
  return length;
}

// Cuts `line` to at most `limit` bytes, not inside a UTF-8 character.
void CutToFit(std::string& line, std::size_t limit) {
  if (line.size() <= limit) return;
  // line[end] is the first byte to be dropped. While it is a continuation byte the cut moves back,
  // so a character goes as a whole: "aé" takes three bytes, and a limit of 2 leaves "a".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  line.resize(end);
}

}  // namespace

LogManager* LogManager::Instance() {
  return engine::Registry::Get<LogManager>();
}

LogManager* LogManager::Create(engine::Engine& engine, const std::filesystem::path& dataFolder) {
  // With a console already live, that one is returned and `dataFolder` is ignored.
  if (LogManager* live = Instance()) return live;
  // Awake reads the panel's colour and resets the widgets, so the whole tree is put together
  // inside one lifecycle batch.
  engine.BeginLifecycleBatch();
  ui::Canvas* canvas = ui::CreateCanvas(engine, kObjectName, kSortOrder);
  engine::GameObject* root = &canvas->gameObject();
  auto* console = root->AddComponent<LogManager>();
  console->dataFolder = dataFolder;

  console->logButton = ui::CreateButton(root, "LogButton", "Log", {140, 80}, kButtonColor);
  ui::PlaceOnCanvas(&console->logButton->gameObject(), {90, 60});
  console->logButtonImage = console->logButton->GetComponent<ui::Image>();
  console->logButton->onClick.AddListener([console] { console->ShowLog(); });

  console->logPanelImage = ui::CreatePanel(root, "LogPanel", {1040, 1300}, kPanelColor, 16);
  engine::GameObject* panel = &console->logPanelImage->gameObject();
  ui::PlaceOnCanvas(panel, {540, 780});
  console->logPanelCanvasGroup = panel->AddComponent<ui::CanvasGroup>();
  console->logText = ui::CreateText(panel, "LogText", kClearedText, 14, kWhite, {1000, 1120});
  console->logText->style.edit().markup = engine::text::Markup::Rich;
  console->logText->style.edit().direction = engine::text::BaseDirection::LeftToRight;
  console->logText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Left;
  console->logText->raycastTarget = false;
  ui::OffsetFromParent(console->logText, {0, -50});
  console->sliderZoom = ui::CreateSlider(panel, "SliderZoom", {400, 40});
  console->sliderZoom->minValue = 0;
  // Zoom turns this range into font sizes from 14 to 56.
  console->sliderZoom->maxValue = 3;
  console->sliderZoom->SetValueWithoutNotify(0);
  ui::OffsetFromParent(&console->sliderZoom->gameObject(), {-260, 600});
  console->sliderZoom->onValueChanged.AddListener([console](float) { console->Zoom(); });
  console->sliderFade = ui::CreateSlider(panel, "SliderFade", {400, 40});
  console->sliderFade->SetValueWithoutNotify(0.2f);
  ui::OffsetFromParent(&console->sliderFade->gameObject(), {260, 600});
  console->sliderFade->onValueChanged.AddListener([console](float) { console->Fade(); });

  // Clear and Lock hang on the root, not on the panel, so the panel's canvas group does not block
  // them. Lock has to stay usable while the panel takes no touches, since it is what turns them
  // on.
  console->clearButton = ui::CreateButton(root, "ClearButton", "Clear", {140, 80}, kButtonColor);
  ui::PlaceOnCanvas(&console->clearButton->gameObject(), {250, 60});
  console->clearButton->onClick.AddListener([console] { console->Clear(); });
  console->LockButton = ui::CreateButton(root, "LockButton", "Lock", {140, 80}, kButtonColor);
  ui::PlaceOnCanvas(&console->LockButton->gameObject(), {410, 60});
  console->LockButtonText = console->LockButton->gameObject().GetComponentInChildren<ui::Text>();
  console->LockButton->onClick.AddListener([console] { console->Lock(); });
  engine.DontDestroyOnLoad(root);
  engine.EndLifecycleBatch();
  return console;
}

void LogManager::Awake() {
  if (LogManager* live = Instance(); live != nullptr && live != this) {
    // The flag keeps OnEnable from subscribing a console that is about to be destroyed.
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  engine::Registry::Set<LogManager>(this);
  // Remembers the panel's starting colour, from which Fade works.
  if (logPanelImage != nullptr) tempColor_ = logPanelImage->color;
  Reset();
  const engine::Scene* scene = engine().scenes().GetActiveScene();
  Append("<color=white>Log=>(Scene:" + (scene ? scene->name() : std::string()) + ")</color>");
}

void LogManager::OnEnable() {
  if (duplicate_ || listener_ != 0) return;
  // The callback touches no widget; it only copies the record into the queue under the lock. A
  // listener_ of 0 means not subscribed, which prevents a second subscription.
  listener_ = engine::Log::AddListener([this](const engine::LogRecord& record) {
    std::lock_guard lock(pendingMutex_);
    pending_.push_back(record);
  });
}

void LogManager::OnDisable() {
  // The listener goes first, so that no record can arrive after the queue is emptied. Records not
  // yet shown are dropped.
  if (listener_ != 0) engine::Log::RemoveListener(listener_);
  listener_ = 0;
  std::lock_guard lock(pendingMutex_);
  pending_.clear();
}

void LogManager::OnDestroy() {
  engine::Registry::ClearIf<LogManager>(this);
}

void LogManager::Update() {
  TakePending();
}

void LogManager::TakePending() {
  std::vector<engine::LogRecord> records;
  {
    std::lock_guard lock(pendingMutex_);
    // Swapping keeps the lock short and lets the records be handled without it. Anything logged
    // during the handling lands in the fresh queue and waits for the next call.
    records.swap(pending_);
  }
  for (const engine::LogRecord& record : records) SetError(record.message, "", record.level);
}

void LogManager::SetActive(bool active) {
  gameObject().SetActive(active);
}

void LogManager::AddLog(const std::string& value) {
  if (LogManager* console = Instance()) console->Append(value);
}

void LogManager::Append(std::string value) {
  // A line longer than the whole window is cut to fit, so it does not empty
  // the console.
  CutToFit(value, kMaxChars);
  // The oldest lines then go until the joined text fits kMaxChars bytes. The newest line always
  // stays, having been cut to fit already.
  logs_.push_back(std::move(value));
  while (logs_.size() > 1 && JoinedLength(logs_) > kMaxChars) logs_.pop_front();
  Rebuild();
}

void LogManager::Rebuild() {
  // The text comes from logs_ alone, so the heading that Clear puts up disappears with the next
  // line.
  text_ = Joined(logs_);
  if (logText != nullptr) logText->SetText(text_);
}

void LogManager::SetError(const std::string& condition, const std::string& stackTrace,
                          engine::LogLevel type) {
  LogManager* console = Instance();
  // Warnings are left out of both the console and the file.
  if (console == nullptr || type == engine::LogLevel::Warning) return;
  const bool error = type == engine::LogLevel::Error;
  const std::string trace = stackTrace.empty() ? "" : "\n" + stackTrace;
  // Only errors carry the stack trace, and only when there is one.
  if (error)
    console->Append("<color=red>- " + condition + trace + "</color>");
  else
    console->Append("<color=green>- " + condition + "</color>");
  if (console->saveEnable())
    console->WriteFileLine(error ? "Error->" + condition + trace : "Log->" + condition);
  // While the panel is closed, the button's colour reports the latest record: red for an error,
  // grey otherwise. ShowLog turns it white again.
  if (!console->logIsShowing_ && console->logButtonImage != nullptr)
    console->logButtonImage->color = error ? kRed : kGrey;
}

// Writes whether or not saveEnable() is on; that switch is checked only in SetError.
void LogManager::LogToFile(const std::string& str) {
  if (LogManager* console = Instance()) console->WriteFileLine(str);
}

// Appends one line, opening and closing the file each time. When the line and its newline would
// push the file past kMaxFileBytes, the file is first renamed to kOldFileName, replacing an
// earlier one, and a new file is started. After the first failure fileFailed_ stops further
// attempts.
void LogManager::WriteFileLine(const std::string& line) {
  // A failure is told once on the console itself, never through the log,
  // so the file cannot feed back into itself.
  if (fileFailed_ || dataFolder.empty()) return;
  const std::filesystem::path path = FilePath();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A file that does not exist yet sets `error`, which skips the rename.
  if (!error && size + line.size() + 1 > kMaxFileBytes)
    std::filesystem::rename(path, dataFolder / kOldFileName, error);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  // The mode given to open applies only to a file it creates, so fchmod also restricts one that
  // already existed.
  bool written = fd >= 0 && ::fchmod(fd, 0600) == 0;
  if (written) {
    const std::string out = line + "\n";
    // A partial write counts as a failure too.
    written = ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  }
  if (fd >= 0) ::close(fd);
  if (!written) {
    fileFailed_ = true;
    Append("<color=red>- The log file cannot be written: " + path.string() + "</color>");
  }
}

void LogManager::ShowLog() {
  if (logButtonImage != nullptr) logButtonImage->color = kWhite;
  const bool show = !logIsShowing_;
  // Opening only makes the panel visible; touches still pass through it until Lock is pressed.
  if (logPanelCanvasGroup != nullptr) {
    logPanelCanvasGroup->alpha = show ? 1 : 0;
    if (!show) {
      logPanelCanvasGroup->blocksRaycasts = false;
      logPanelCanvasGroup->interactable = false;
    }
  }
  // Closing also unlocks, so that an invisible panel cannot catch touches and the next opening
  // starts unlocked.
  if (!show) {
    isLock_ = false;
    ApplyLock();
  }
  for (ui::Button* button : {LockButton, clearButton}) {
    if (button == nullptr) continue;
    button->SetInteractable(show);
    button->gameObject().SetActive(show);
  }
  logIsShowing_ = show;
}

void LogManager::Lock() {
  isLock_ = !isLock_;
  ApplyLock();
}

// Brings the panel's input, the sliders and the button's label in line with isLock_; callers set
// the flag first.
void LogManager::ApplyLock() {
  if (logPanelCanvasGroup != nullptr) {
    logPanelCanvasGroup->blocksRaycasts = isLock_;
    logPanelCanvasGroup->interactable = isLock_;
  }
  for (ui::Slider* slider : {sliderZoom, sliderFade})
    if (slider != nullptr) slider->SetInteractable(isLock_);
  if (LockButtonText != nullptr) {
    LockButtonText->SetText(isLock_ ? "UnLock" : "Lock");
    LockButtonText->style.edit().size = isLock_ ? 10 : 14;
  }
}

void LogManager::Zoom() {
  const float value = sliderZoom != nullptr ? sliderZoom->value() : 0;
  // A slider value of 0 gives size 14, 0.5 gives 21 and 3 gives 56.
  fontSize_ = static_cast<int>(std::floor((value + 1) * 14));
  if (logText != nullptr) logText->style.edit().size = fontSize_;
}

void LogManager::Fade() {
  alpha_ = sliderFade != nullptr ? sliderFade->value() : alpha_;
  if (logPanelImage != nullptr) {
    // Starts from the remembered colour and replaces only its alpha: a slider value of 0.2 gives
    // 51, and 0.5 rounds up to 128.
    engine::Color color = tempColor_;
    color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha_, 0.f, 1.f) * 255));
    logPanelImage->color = color;
  }
}

// Empties the console only; the log file and the records still queued are untouched.
void LogManager::Clear() {
  logs_.clear();
  text_ = kClearedText;
  if (logText != nullptr) logText->SetText(text_);
}

// Puts the console into its closed, unlocked state. logIsShowing_ has to match the hidden panel,
// or the first press of Log would close instead of open.
void LogManager::Reset() {
  isLock_ = false;
  logIsShowing_ = false;
  if (logPanelCanvasGroup != nullptr) {
    logPanelCanvasGroup->alpha = 0;
    logPanelCanvasGroup->blocksRaycasts = false;
    logPanelCanvasGroup->interactable = false;
  }
  ApplyLock();
  for (ui::Button* button : {LockButton, clearButton})
    if (button != nullptr) button->gameObject().SetActive(false);
}

}  // namespace game
