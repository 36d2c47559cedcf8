// The testers' log console and its splash switch, and the frame-rate read-out.

#include <sys/stat.h>

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DevTools/FPSDisplay.h"
#include "game/ui/DevTools/LogManager.h"
#include "game/ui/DevTools/SplashLogManager.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using game::LogManager;
using game::SplashLogManager;

// The splash component gets the preferences and the test's data directory by hand, so a console
// opened through it depends on what each test stores. Tests pick the build kind by calling
// TesterBuild or leaving it out.
class LogConsoleTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(false, true);
    canvas = engine().CreateGameObject("Splash");
    canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
    splash = canvas->AddComponent<SplashLogManager>();
    splash->data = dm;
    splash->dataFolder = dataDir().string();
  }
  // The pattern must be set before the button is built: with it left empty, BuildPatternButton
  // makes no button and patternButton stays null.
  void TesterBuild() {
    splash->Pattern = "13243";
    splash->BuildPatternButton(canvas);
  }
  // Applies the stored switch as a splash would, then lets a frame pass before looking. The result
  // is null when the console is off, so a test that needs one asserts it first.
  LogManager* Console() {
    splash->SetupLogManager();
    Frame();
    return LogManager::Instance();
  }
  engine::GameObject* canvas = nullptr;
  SplashLogManager* splash = nullptr;
};

TEST_F(LogConsoleTest, WithNothingStoredTheConsoleIsOffAndAnEarlierOneIsGone) {
  TesterBuild();
  EXPECT_EQ(Console(), nullptr);
  // A console left from an earlier splash goes when the switch is off.
  LogManager::Create(engine(), dataDir());
  // Create makes a console without asking the switch, which is how one can exist here while
  // LogActive is unset.
  ASSERT_NE(LogManager::Instance(), nullptr);
  prefs->SetInt("LogActive", 0);
  splash->SetupLogManager();
  Frame();
  EXPECT_EQ(LogManager::Instance(), nullptr);
  // A null Instance() could still leave the component in the scene, so the scene is searched as
  // well.
  EXPECT_EQ(engine().FindObjectOfType<LogManager>(true), nullptr);
}

TEST_F(LogConsoleTest, ThePatternsFivePressesSwitchTheConsoleOnInATesterBuildOnly) {
  // A release build: no pattern button, and a stored switch opens nothing.
  splash->BuildPatternButton(canvas);
  EXPECT_EQ(splash->patternButton, nullptr);
  prefs->SetInt("LogActive", 1);
  EXPECT_EQ(Console(), nullptr);
  // Removed so that the value of 1 checked after the presses can only have come from the presses.
  prefs->DeleteKey("LogActive");

  TesterBuild();
  auto* rt = splash->patternRT;
  ASSERT_NE(rt, nullptr);
  // The button walks the corners of the pattern: 1 3 2 4 3.
  const std::vector<engine::Vector2> corners = {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {1, 1}};
  for (int press = 0; press < 5; ++press) {
    // The corner is checked before its press: press 0 finds the button at (0,0) for digit 1, press
    // 1 at (1,1) for digit 3. The console must still be missing before the fifth press.
    EXPECT_EQ(rt->anchorMin, corners[std::size_t(press)]) << "press " << press;
    EXPECT_EQ(LogManager::Instance(), nullptr);
    splash->patternButton->onClick.Invoke();
  }
  Frame();
  EXPECT_NE(LogManager::Instance(), nullptr);
  EXPECT_EQ(prefs->GetInt("LogActive", 0), 1);
  EXPECT_FALSE(splash->patternButton->gameObject().activeSelf());
  // More presses change nothing; the next splash keeps the console on.
  splash->PatternBtnClick();
  EXPECT_EQ(Console(), LogManager::Instance());
  // The comparison above would also hold for two nulls, so the console's presence is checked
  // separately.
  EXPECT_NE(LogManager::Instance(), nullptr);
}

TEST_F(LogConsoleTest, ErrorsAndLinesAreCapturedWarningsNeverAndTheButtonIsTinted) {
  prefs->SetInt("LogActive", 1);
  TesterBuild();
  LogManager* console = Console();
  ASSERT_NE(console, nullptr);
  // Drops whatever start-up logged, because the whole list is compared below.
  console->Clear();
  engine::Log::Warning("a warning");
  engine::Log::Info("a line");
  Frame();
  EXPECT_EQ(console->Logs(), std::deque<std::string>{"<color=green>- a line</color>"});
  // A plain line tints the button grey and an error red; opening the panel turns it white again.
  EXPECT_EQ(console->logButtonImage->color, (engine::Color{128, 128, 128, 255}));
  engine::Log::Error("it broke");
  Frame();
  EXPECT_EQ(console->Logs().back(), "<color=red>- it broke</color>");
  EXPECT_EQ(console->logButtonImage->color, (engine::Color{255, 0, 0, 255}));
  console->ShowLog();
  EXPECT_TRUE(console->logIsShowing());
  EXPECT_EQ(console->logButtonImage->color, (engine::Color{255, 255, 255, 255}));
  EXPECT_EQ(console->logPanelCanvasGroup->alpha, 1);
  // Locked, the panel takes touches; hiding it unlocks it.
  console->Lock();
  EXPECT_TRUE(console->logPanelCanvasGroup->blocksRaycasts);
  console->ShowLog();
  EXPECT_FALSE(console->isLock());
  EXPECT_FALSE(console->logPanelCanvasGroup->blocksRaycasts);

  std::ifstream file(console->FilePath());
  std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The file marks lines with a "Log->" or "Error->" prefix instead of the colour tags used on
  // screen.
  EXPECT_NE(all.find("Log->a line\n"), std::string::npos);
  EXPECT_NE(all.find("Error->it broke\n"), std::string::npos);
  EXPECT_EQ(all.find("a warning"), std::string::npos);
}

TEST_F(LogConsoleTest, TheWindowKeepsTheNewestLinesAndALongLineIsCutNotEmptyingIt) {
  LogManager* console = LogManager::Create(engine(), dataDir());
  console->SavelogInFile = false;
  console->Clear();
  for (int i = 0; i < 400; ++i)
    LogManager::AddLog("line " + std::to_string(i) + std::string(60, 'x'));
  // Each line has 66 to 68 characters, about 27,000 in all, so the oldest must go. Whole lines are
  // dropped, which leaves a gap shorter than about one line; the 80 below allows for that.
  EXPECT_LE(console->ShownText().size(), LogManager::kMaxChars);
  EXPECT_GT(console->ShownText().size(), LogManager::kMaxChars - 80);
  EXPECT_EQ(console->Logs().back().rfind("line 399", 0), 0u);

  // One line over the whole window: cut to the window, never an empty console.
  std::string longLine = std::string(20000, 'y') + "END";
  LogManager::AddLog(longLine);
  // The long line pushes out all the earlier ones and stays as the single entry.
  ASSERT_EQ(console->Logs().size(), 1u);
  EXPECT_EQ(console->ShownText().size(), LogManager::kMaxChars);
  // A cut never splits a Persian letter.
  console->Clear();
  LogManager::AddLog(std::string(LogManager::kMaxChars - 1, 'z') + "سلام");
  // Each of these letters takes two bytes in UTF-8 and only one byte is free after the z's, so the
  // first letter is left out whole and the window ends one byte short.
  EXPECT_EQ(console->ShownText().size(), LogManager::kMaxChars - 1);
}

TEST_F(LogConsoleTest, TheFileIsOwnerOnlyCappedAndHoldsNoSecret) {
  LogManager* console = LogManager::Create(engine(), dataDir());
  // Registered before the line is logged, since masking can only cover secrets already known. It
  // is taken out again after the writing because engine::Log is shared through static calls.
  engine::Log::RegisterSecret("Bearer-SECRET-123");
  engine::Log::Info("token Bearer-SECRET-123 sent");
  Frame();
  const std::string line(1000, 'q');
  // At least 600,000 bytes, enough to make the file roll over into the old one; both must then
  // keep to the cap.
  for (int i = 0; i < 600; ++i) LogManager::LogToFile(line);
  engine::Log::UnregisterSecret("Bearer-SECRET-123");
  struct stat info {};
  ASSERT_EQ(::stat(console->FilePath().c_str(), &info), 0);
  // The mask drops the file-type bits of st_mode; 0600 is read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_LE(std::filesystem::file_size(console->FilePath()), LogManager::kMaxFileBytes);
  const auto old = dataDir() / LogManager::kOldFileName;
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(old), LogManager::kMaxFileBytes);
  for (const auto& path : {console->FilePath(), old}) {
    std::ifstream file(path);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searching for a piece of the token also catches one that was masked only in part.
    EXPECT_EQ(all.find("SECRET"), std::string::npos) << path;
  }
  for (const std::string& shown : console->Logs())
    EXPECT_EQ(shown.find("SECRET"), std::string::npos);
}

TEST_F(LogConsoleTest, AFileThatCannotBeWrittenIsToldOnceOnTheConsoleOnly) {
  // The parent folder does not exist, so opening the file fails.
  LogManager* console = LogManager::Create(engine(), dataDir() / "missing" / "folder");
  console->Clear();
  log_->Clear();
  for (int i = 0; i < 5; ++i) engine::Log::Info("line ", i);
  Frame();
  int told = 0;
  for (const std::string& shown : console->Logs())
    if (shown.find("cannot be written") != std::string::npos) ++told;
  EXPECT_EQ(told, 1);
  // The notice stays out of the engine's log, whose lines the console itself captures.
  EXPECT_FALSE(LogContains("cannot be written"));
  // Five lines plus the single notice.
  EXPECT_EQ(console->Logs().size(), 6u);
}

TEST(FPSDisplayMath, ThirtyFramesASecondReadThirtyInEveryWindow) {
  engine::Engine engine;
  game::FPSDisplay::Apply(engine, true);
  game::FPSDisplay* display = game::FPSDisplay::Instance();
  ASSERT_NE(display, nullptr);
  // Tick takes absolute seconds. Running from 0 to 40 s fills even the 30 s window.
  for (int frame = 0; frame <= 30 * 40; ++frame) display->Tick(frame / 30.0);
  EXPECT_NEAR(display->currentFPS(), 30, 0.01);
  EXPECT_NEAR(display->avgFPS5s(), 30, 0.3);
  EXPECT_NEAR(display->avgFPS30s(), 30, 0.1);
  EXPECT_EQ(display->labels[0]->text(), "1s: 30");
  EXPECT_EQ(display->labels[2]->text(), "30s: 30");
  // A sudden drop shows red against the 5 s average.
  for (int frame = 1; frame <= 5; ++frame) display->Tick(40 + frame / 10.0);
  // The last five ticks are 0.1 s apart, a rate of 10, while the 5 s window still holds mostly
  // frames at 30.
  EXPECT_EQ(display->labels[0]->color, (engine::Color{255, 0, 0, 255}));
  game::FPSDisplay::Apply(engine, false);
  engine.Frame(0.01);
  EXPECT_EQ(game::FPSDisplay::Instance(), nullptr);
}

}  // namespace
}  // namespace hubtest
