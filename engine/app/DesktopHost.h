#pragma once
// The desktop host: ties a window (or a headless surface) to the engine's
// frame loop. It makes the renderer (which it keeps) and the text engine, the
// UI system, the event system, the audio system and the screen settings,
// which it hands to the engine to own (they outlive the host); each frame it
// polls the window's events into the input queue (window pixels mapped to
// the reference canvas), and in the Render phase draws the world hook and
// every canvas.
//
//   auto host = DesktopHost::Create(engine, {.headless = true}, &error);
//   host->drawWorld.AddListener([](Renderer& r) { ... });   // under the UI
//   host->onFileDropped = [](const std::string& path) { ... };
//   engine.Run();
//   host->SaveScreenshot("last.png");
//
// Window events: focus gained/lost -> Engine::SetFocus, minimise/restore ->
// SetPause, close -> Quit. A frame is drawn only when it differs from the one
// shown (see Renderer) and not at all while the window is minimised or
// hidden; an uncovered, restored or resized window is drawn again. Mouse is pointer 0; each finger
// gets its own id (1, 2, ...) for as long as it touches. Escape and Android's Back key arrive as
// the key "Escape".

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
class EventSystem;
namespace text {
class TextEngine;
}
namespace ui {
class UiSystem;
}
namespace audio {
class AudioSystem;
}
namespace device {
class ScreenSettings;
}

struct DesktopHostOptions {
  bool headless = true;
  int windowWidth = 540;
  int windowHeight = 960;
  // Open the window as large as the display allows with the canvas's aspect
  // (the size above is used when the display's area is not known).
  bool fitDisplay = false;
  std::string title = "BoardGame";
  bool audio = true;  // false: the silent device even with a window
  int effectChannels = 8;
  std::string fontDirectory;   // empty: the shipped fonts
  std::string soundDirectory;  // empty: the shipped sounds
  Color clearColor{18, 22, 28, 255};
  // Headless frames are not drawn unless asked: nobody sees them, and a
  // screenshot draws its own frame. Virtual-time runs stay fast this way.
  bool drawHeadlessFrames = false;
};

class DesktopHost {
 public:
  // Null with `error` set when there is no display (windowed) or no surface.
  // SDL's offscreen and dummy video drivers count as no display unless
  // SDL_VIDEODRIVER asks for them.
  static std::unique_ptr<DesktopHost> Create(Engine& engine, const DesktopHostOptions& options,
                                             std::string* error = nullptr);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  bool headless() const { return options_.headless; }
  Renderer& renderer() { return *renderer_; }
  // Null when the fonts could not be loaded (texts then draw nothing).
  text::TextEngine* textEngine() { return text_; }
  // The engine's systems this host made.
  ui::UiSystem& ui() { return *ui_; }
  EventSystem& events() { return *events_; }
  audio::AudioSystem& audio() { return *audio_; }
  device::ScreenSettings& screen() { return *screen_; }

  Event<Renderer&> drawWorld;
  std::function<void(const std::string&)> onFileDropped;

  // Polls the window's events into the input queue (the frame hook does it).
  void PollEvents();
  // Draws one frame (the Render-phase hook does it).
  void RenderFrame();
  // Draws the current state once more and writes it as PNG.
  bool SaveScreenshot(const std::string& path);

 private:
  DesktopHost(Engine& engine, const DesktopHostOptions& options);
  void Draw();
  void HandleEvent(const SDL_Event& event);
  void PushPointer(int type, int id, Vector2 windowPoint);
  Vector2 FingerToWindow(const SDL_TouchFingerEvent& finger) const;
  int FingerId(SDL_FingerID finger, bool create);

  Engine& engine_;
  DesktopHostOptions options_;
  bool videoInitialised_ = false;
  bool minimised_ = false;
  bool hidden_ = false;
  bool firstFrameShown_ = false;
  std::unique_ptr<Renderer> renderer_;
  text::TextEngine* text_ = nullptr;
  ui::UiSystem* ui_ = nullptr;
  EventSystem* events_ = nullptr;
  audio::AudioSystem* audio_ = nullptr;
  device::ScreenSettings* screen_ = nullptr;
  std::map<SDL_FingerID, int> fingers_;
  int pollHook_ = 0;
  int renderHook_ = 0;
  int textListener_ = 0;
};

}  // namespace engine
