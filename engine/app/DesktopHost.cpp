/*
 * Builds the systems a window needs, each after those it uses, then works through two frame hooks:
 * one moves SDL's events into the engine's input queue, the other draws. Window events set flags
 * and invalidate the renderer, and the render hook reads this state to decide whether a frame is
 * drawn. Pointer positions are mapped from window to canvas before they are queued. The hooks hold
 * a bare pointer to the host, so the destructor detaches them before it drops the renderer, and
 * the engine must outlive the host.
 */
#include "engine/app/DesktopHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/app/WindowFit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/device/ScreenSettings.h"
#include "engine/input/EventSystem.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A successful init is not enough, as SDL can settle on a driver that shows nothing, so the
// driver's name is checked too. On true the video subsystem stays initialised and the caller owes
// one SDL_QuitSubSystem; on false nothing is left to undo.
bool HasDisplay(std::string* reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *reason = SDL_GetError();
    return false;
  }
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if ((driver == "offscreen" || driver == "dummy") && !(forced && *forced)) {
    *reason = "only SDL's " + driver + " video driver is available";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

}  // namespace

DesktopHost::DesktopHost(Engine& engine, const DesktopHostOptions& options)
    : engine_(engine), options_(options) {}

std::unique_ptr<DesktopHost> DesktopHost::Create(Engine& engine, const DesktopHostOptions& options,
                                                 std::string* error) {
  // Checked before anything is made: Adopt returns null for a kind the engine already has, and the
  // accessors that dereference these pointers rely on them being set.
  if (engine.ui() || engine.events() || engine.audio() || engine.screen() || engine.textEngine()) {
    if (error) *error = "the engine already has its UI, input and sound systems";
    return nullptr;
  }
  std::unique_ptr<DesktopHost> host(new DesktopHost(engine, options));
  if (!options.headless) {
    std::string reason;
    if (!HasDisplay(&reason)) {
      if (error) *error = "no display available (" + reason + ")";
      return nullptr;
    }
    // Set once HasDisplay has succeeded, so the destructor balances that init even when a later
    // step here returns early.
    host->videoInitialised_ = true;
  }

  RendererOptions ro;
  ro.headless = options.headless;
  ro.windowWidth = options.windowWidth;
  ro.windowHeight = options.windowHeight;
  SDL_Rect usable{};
  if (!options.headless && options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const WindowSize size = FitWindowToDisplay(usable.w, usable.h, ro.canvasWidth, ro.canvasHeight);
    ro.windowWidth = size.width;
    ro.windowHeight = size.height;
  }
  ro.title = options.title;
  std::string reason;
  host->renderer_ = Renderer::Create(ro, &reason);
  if (!host->renderer_) {
    if (error) *error = reason;
    return nullptr;
  }

  std::string fontError;
  // A failed load yields a null text engine, which Adopt passes on as null; the host still starts,
  // just without texts.
  host->text_ = engine.Adopt(
      options.fontDirectory.empty()
          ? text::TextEngine::CreateDefault(&fontError)
          : text::TextEngine::Create(text::DefaultFontFiles(options.fontDirectory), &fontError));
  if (!host->text_) Log::Error("host: no fonts (", fontError, "); texts are not drawn");

  // The engine owns these from here on: they outlive the host.
  host->ui_ = engine.Adopt(std::make_unique<ui::UiSystem>(engine, host->text_));
  // Needs the UI system adopted just before. The engine frees in reverse order, so each system
  // goes before the ones it was given.
  host->events_ = engine.Adopt(std::make_unique<EventSystem>(engine, host->ui_));
  audio::AudioOptions ao;
  ao.silent = options.headless || !options.audio;
  ao.effectChannels = options.effectChannels;
  ao.soundDirectory = options.soundDirectory;
  host->audio_ = engine.Adopt(std::make_unique<audio::AudioSystem>(engine, ao));
  host->screen_ = engine.Adopt(std::make_unique<device::ScreenSettings>(engine));

  // Moving the returned unique_ptr does not move the host itself, so this pointer stays good in
  // the hooks until the destructor removes them.
  DesktopHost* raw = host.get();
  if (!options.headless) {
    host->pollHook_ = engine.AddFrameHook(FramePhase::PollInput, [raw] { raw->PollEvents(); });
    host->textListener_ = host->events_->textInputWanted.AddListener([](bool wanted) {
      if (wanted) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    });
    // SDL can switch text input on by itself when video starts; it stays off here until the event
    // system asks for it.
    SDL_StopTextInput();
  }
  host->renderHook_ = engine.AddFrameHook(FramePhase::Render, [raw] { raw->RenderFrame(); });
  return host;
}

// Also runs on a host that Create gave up half way. Hook ids start at 1, so 0 marks a hook that
// was not added.
DesktopHost::~DesktopHost() {
  if (pollHook_) engine_.RemoveFrameHook(pollHook_);
  if (renderHook_) engine_.RemoveFrameHook(renderHook_);
  // The engine keeps the systems; only what ties them to the window goes.
  if (textListener_) events_->textInputWanted.RemoveListener(textListener_);
  // Reset by hand because members are destroyed after this body, when SDL's video would already be
  // shut down.
  renderer_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Leaves the frame open: the caller must end it, which lets SaveScreenshot read the picture first.
void DesktopHost::Draw() {
  renderer_->BeginFrame(options_.clearColor);
  drawWorld.Invoke(*renderer_);
  ui_->Draw(*renderer_);
}

void DesktopHost::RenderFrame() {
  if (options_.headless && !options_.drawHeadlessFrames) return;
  // Nobody sees a minimised or hidden window: nothing is drawn.
  if (minimised_ || hidden_) return;
  // Nothing marked changed: the frame would be the one shown, so the UI is
  // neither walked nor recorded (the world has no marks: it always draws).
  if (!ui_->ChangedSinceDraw() && drawWorld.ListenerCount() == 0 && !renderer_->NeedsFrame()) {
    // Draw has not run in this call, so there is no open frame and no EndFrame to match.
    renderer_->SkipUnchangedFrame();
    return;
  }
  Draw();
  renderer_->EndFrame();
  if (!firstFrameShown_ && !options_.headless) {
    // The moment the window shows the game, for the start-up benchmark.
    firstFrameShown_ = true;
    // Wall-clock time, so the logged milliseconds can be compared with a launch time taken outside
    // this process.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Log::Debug("host: first frame at ",
               std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
}

// Bypasses the checks in RenderFrame, so it draws even when headless frames are off or the window
// is minimised; the drawWorld listeners run once more for it. The picture is saved before EndFrame
// closes the frame.
bool DesktopHost::SaveScreenshot(const std::string& path) {
  Draw();
  const bool ok = renderer_->SavePng(path);
  renderer_->EndFrame();
  if (ok) Log::Info("host: screenshot written to ", path);
  return ok;
}

void DesktopHost::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// The type must be an InputEventType value passed as int; it is cast back here.
void DesktopHost::PushPointer(int type, int id, Vector2 windowPoint) {
  const Vector2 p = renderer_->WindowToCanvas(windowPoint);
  InputEvent e;
  e.type = static_cast<InputEventType>(type);
  e.pointerId = id;
  e.x = p.x;
  e.y = p.y;
  engine_.input().Push(e);
}

// SDL reports touches as fractions of the window, so they are scaled by its size: x = 0.25 in a
// window 540 wide gives 135. If the event's window is not found, the focused one is used, then the
// size from the options.
Vector2 DesktopHost::FingerToWindow(const SDL_TouchFingerEvent& finger) const {
  SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
  if (!window) window = SDL_GetKeyboardFocus();
  int w = options_.windowWidth, h = options_.windowHeight;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return {finger.x * float(w), finger.y * float(h)};
}

// Gives -1 for an unknown finger when create is false, so a move or lift without a recorded touch
// is dropped.
int DesktopHost::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest id not in use; 0 belongs to the mouse.
  int id = 1;
  // The search restarts from 1 for each new finger: with ids 1 and 3 in use, the next one gets 2.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& entry) { return entry.second == id; }))
    ++id;
  fingers_[finger] = id;
  return id;
}

void DesktopHost::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      engine_.Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine_.SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine_.SetFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // SetPause delivers on every call, so the flag keeps a repeated minimise event from
          // pausing twice.
          if (!minimised_) engine_.SetPause(true);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // A restore can also follow a maximised window, where no pause was sent and none must be
          // lifted.
          if (minimised_) engine_.SetPause(false);
          minimised_ = false;
          renderer_->Invalidate();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          // Hiding stops the drawing but, unlike minimising, sends no pause.
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          renderer_->Invalidate();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // Uncovered: what the window showed may be gone.
          renderer_->Invalidate();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          renderer_->OnWindowResized();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          engine_.Quit();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also turns touches into mouse events. They are dropped, or one touch would press both
      // as pointer 0 and under its finger's id.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      PushPointer(int(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                    : InputEventType::PointerUp),
                  0, {float(e.button.x), float(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      PushPointer(int(InputEventType::PointerMove), 0, {float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      // The wheel event's x and y are scroll amounts, so the position comes from the mouse's
      // current state.
      SDL_GetMouseState(&mx, &my);
      const Vector2 p = renderer_->WindowToCanvas({float(mx), float(my)});
      InputEvent in;
      in.type = InputEventType::Wheel;
      in.x = p.x;
      in.y = p.y;
      // A flipped direction means the system inverted the amount, so it is turned back: a flipped
      // -2 becomes 2.
      in.wheel = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      engine_.input().Push(in);
      break;
    }
    case SDL_FINGERDOWN:
      PushPointer(int(InputEventType::PointerDown), FingerId(e.tfinger.fingerId, true),
                  FingerToWindow(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (int id = FingerId(e.tfinger.fingerId, false); id > 0)
        PushPointer(int(InputEventType::PointerMove), id, FingerToWindow(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (int id = FingerId(e.tfinger.fingerId, false); id > 0) {
        PushPointer(int(InputEventType::PointerUp), id, FingerToWindow(e.tfinger));
        // Erased after the push, which still needed the id; the number is then free for the next
        // touch.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_KEYDOWN: {
      // A held key counts as one press; typed characters arrive separately as text events.
      if (e.key.repeat) break;
      InputEvent in;
      in.type = InputEventType::Key;
      in.key = e.key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
      // SDL gives an empty name for a key it has no name for.
      if (in.key.empty()) break;
      engine_.input().Push(in);
      break;
    }
    case SDL_TEXTINPUT: {
      InputEvent in;
      in.type = InputEventType::Text;
      in.key = e.text.text;
      engine_.input().Push(in);
      break;
    }
    case SDL_DROPFILE:
      if (e.drop.file) {
        // SDL leaves freeing the path to the receiver, so it is copied first and freed even when
        // no callback is set.
        std::string path = e.drop.file;
        SDL_free(e.drop.file);
        if (onFileDropped) onFileDropped(path);
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
