/*
 * Runs a DesktopHost around the fixture's engine, headless or with an SDL window, and checks what
 * it draws and what it passes on. Input goes in through the engine's queue or as SDL events, which
 * PollEvents or a frame turns into canvas input, focus and pause calls, file drops or a quit.
 * Drawing is judged by the drawWorld event, the renderer's frame counters and a screenshot's
 * pixels. Tests that open a window set SDL's driver variables before creating the host, because
 * SDL picks its driver when video starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/DesktopHost.h"
#include "engine/app/WindowFit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/ScreenSettings.h"
#include "engine/image/Image.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace engine;

using testsupport::ScopedEnv;

namespace {

// Keeps focus and pause calls in one list so that their order relative to each other can be
// checked.
class FocusRecorder : public Component {
 public:
  void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
  std::vector<std::string> events;
};

class DesktopHostTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(DesktopHostTest, HeadlessHostDrawsCanvasesRoutesInputAndWritesScreenshots) {
  std::string error;
  DesktopHostOptions options;
  options.drawHeadlessFrames = true;
  auto host = DesktopHost::Create(engine(), options, &error);
  ASSERT_TRUE(host) << error;
  EXPECT_TRUE(host->audio().silent());
  host->screen().SetTargetFrameRate(30);
  EXPECT_EQ(engine().targetFrameRate(), 30);
  EXPECT_EQ(host->screen().QualityIndex("MediumMobile"), 1);

  ui::Canvas* canvas = ui::CreateCanvas(engine(), "hud");
  ui::Button* button = ui::CreateButton(&canvas->gameObject(), "b", "", {400, 200});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  int worldDraws = 0;
  host->drawWorld.AddListener([&](Renderer&) { ++worldDraws; });
  InputEvent down;
  down.type = InputEventType::PointerDown;
  // The middle of the 1080 x 1920 canvas, where a button created without a position lies.
  down.x = 540;
  down.y = 960;
  engine().input().Push(down);
  Frame();
  InputEvent up = down;
  up.type = InputEventType::PointerUp;
  engine().input().Push(up);
  Frame();
  EXPECT_EQ(clicks, 1);
  // One draw for each of the two frames that carried the press and the release.
  EXPECT_EQ(worldDraws, 2);

  testsupport::TempDir dir("shots");
  const std::string path = (dir.path() / "last.png").string();
  ASSERT_TRUE(host->SaveScreenshot(path));
  auto shot = LoadImageFile(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 1080);
  EXPECT_EQ(shot->height, 1920);
  EXPECT_EQ(shot->At(540, 960), ui::WidgetColors::kButton);
}

TEST_F(DesktopHostTest, HeadlessFramesAreNotDrawnUnlessAskedButScreenshotsAre) {
  auto host = DesktopHost::Create(engine(), {});
  ASSERT_TRUE(host);
  int worldDraws = 0;
  host->drawWorld.AddListener([&](Renderer&) { ++worldDraws; });
  RunFor(1);
  EXPECT_EQ(worldDraws, 0);
  testsupport::TempDir dir("shots");
  ASSERT_TRUE(host->SaveScreenshot((dir.path() / "s.png").string()));
  // The second of frames passed without drawing, so SaveScreenshot has to draw the scene itself,
  // once.
  EXPECT_EQ(worldDraws, 1);
}

TEST_F(DesktopHostTest, WindowEventsMapToTheCanvasAndTheApplication) {
  // SDL's offscreen driver, asked for explicitly, gives a window without a display.
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  // That driver loads the system's EGL library, which leaks at exit; without
  // it SDL's software renderer draws the window.
  ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "none");
  // The two variables must be set before Create and outlive the host; being declared first, they
  // are restored after it is destroyed.
  DesktopHostOptions options;
  options.headless = false;
  options.audio = false;
  std::string error;
  auto host = DesktopHost::Create(engine(), options, &error);
  ASSERT_TRUE(host) << error;
  auto* recorder = engine().CreateGameObject("r")->AddComponent<FocusRecorder>();
  std::vector<InputEvent> seen;
  std::string dropped;
  host->onFileDropped = [&](const std::string& p) { dropped = p; };

  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 270;  // the middle of the 540 x 960 window
  e.button.y = 480;
  push(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 987654321;
  // SDL gives finger positions as fractions of the window: 0.25 x 540 is 135 window pixels, which
  // becomes 270 on the canvas, twice as wide.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.5f;
  push(f);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_AC_BACK;
  push(k);
  for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                  SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event we{};
    we.type = SDL_WINDOWEVENT;
    we.window.event = w;
    push(we);
  }
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // SDL expects the receiver of a drop event to release the name with SDL_free, so it has to come
  // from SDL's allocator.
  drop.drop.file = SDL_strdup("/tmp/picture.png");
  push(drop);
  host->PollEvents();
  // The queue is emptied with no frame run in between, so the engine has not consumed any input.
  // The window and drop events leave nothing in it, hence three entries from eight events.
  seen = engine().input().TakeAll();

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, InputEventType::PointerDown);
  EXPECT_EQ(seen[0].pointerId, 0);
  EXPECT_NEAR(seen[0].x, 540, 1);
  EXPECT_NEAR(seen[0].y, 960, 1);
  EXPECT_EQ(seen[1].pointerId, 1);  // the first finger gets id 1, whatever SDL calls it
  EXPECT_NEAR(seen[1].x, 270, 1);
  EXPECT_EQ(seen[2].type, InputEventType::Key);
  EXPECT_EQ(seen[2].key, "Escape");
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_EQ(dropped, "/tmp/picture.png");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  host->PollEvents();
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(DesktopHostTest, TheWindowCanOpenAsLargeAsTheDisplayAllows) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "none");
  DesktopHostOptions options;
  options.headless = false;
  options.audio = false;
  options.fitDisplay = true;
  std::string error;
  auto host = DesktopHost::Create(engine(), options, &error);
  ASSERT_TRUE(host) << error;
  SDL_Rect usable{};
  // Asked after Create, since SDL can report a display only once its video part has started.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  const WindowSize expected = FitWindowToDisplay(usable.w, usable.h, kCanvasWidth, kCanvasHeight);
  // SDL numbers windows from 1, so this relies on the host's window being the first opened since
  // video started.
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, expected.width);
  EXPECT_EQ(h, expected.height);
  // The canvas fills the window: the middle of the window is the canvas's.
  const Vector2 middle = host->renderer().WindowToCanvas({w / 2.0f, h / 2.0f});
  EXPECT_NEAR(middle.x, kCanvasWidth / 2, 2);
  EXPECT_NEAR(middle.y, kCanvasHeight / 2, 2);
}

TEST_F(DesktopHostTest, TheWindowDrawsOnlyWhatChangedAndNothingWhileMinimisedOrHidden) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "none");
  DesktopHostOptions options;
  options.headless = false;
  options.audio = false;
  std::string error;
  auto host = DesktopHost::Create(engine(), options, &error);
  ASSERT_TRUE(host) << error;
  ui::Canvas* canvas = ui::CreateCanvas(engine(), "Canvas");
  ui::Image* box = ui::CreateImage(&canvas->gameObject(), "Box", Color::White(), {200, 200});
  Renderer& renderer = host->renderer();
  auto windowEvent = [&](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };

  RunFor(1);
  EXPECT_EQ(renderer.framesDrawn(), 1) << "an unchanged canvas was drawn every frame";
  box->color = Color{200, 0, 0, 255};
  Frame();
  EXPECT_EQ(renderer.framesDrawn(), 2);

  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // One frame takes in the minimise event before the counter is read; from then on neither the
  // colour change nor the passing second may move either counter.
  Frame();
  const long long unchanged = renderer.framesUnchanged();
  box->color = Color{0, 0, 200, 255};
  RunFor(1);
  EXPECT_EQ(renderer.framesDrawn(), 2) << "a minimised window was drawn";
  EXPECT_EQ(renderer.framesUnchanged(), unchanged) << "a minimised window's frames were recorded";
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  // The colour set while minimised shows up in a single draw on return, however many frames went
  // by.
  Frame();
  EXPECT_EQ(renderer.framesDrawn(), 3);

  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  RunFor(0.5);
  EXPECT_EQ(renderer.framesDrawn(), 3) << "a hidden window was drawn";
  windowEvent(SDL_WINDOWEVENT_SHOWN);
  // Nothing on the canvas changed while it was hidden, yet showing or uncovering the window must
  // draw once, since the window may have lost its picture.
  Frame();
  EXPECT_EQ(renderer.framesDrawn(), 4) << "a window shown again was not drawn";
  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  Frame();
  EXPECT_EQ(renderer.framesDrawn(), 5) << "an uncovered window was not drawn again";
  RunFor(0.5);
  EXPECT_EQ(renderer.framesDrawn(), 5);
}

TEST_F(DesktopHostTest, NoDisplayIsReportedInsteadOfAnOffscreenWindow) {
  // With a display or a forced driver a window could open, and the refusal this test waits for
  // would not come.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "a display is present";
  if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "a video driver is forced";
  DesktopHostOptions options;
  options.headless = false;
  std::string error;
  EXPECT_FALSE(DesktopHost::Create(engine(), options, &error));
  // rfind from position 0 tests for a prefix, so the rest of the message is free to vary.
  EXPECT_EQ(error.rfind("no display available", 0), 0u) << error;
}
