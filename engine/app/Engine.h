#pragma once
// The engine: clock, randomness, scenes, routines, the main-thread queue and
// the frame loop. One frame: poll input, advance the clock, run main-thread
// tasks, start new components, Update, routine waits, LateUpdate, render,
// end-of-frame waits, deferred destruction, scene loading. The lifecycle and
// the destroy queue live with the scene tree (SceneTree.h); the loop here
// drives them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/WeakRef.h"

namespace engine {

class EventSystem;
namespace anim {
class TweenRunner;
}
namespace audio {
class AudioSystem;
}
namespace device {
class ScreenSettings;
}
namespace text {
class TextEngine;
}
namespace ui {
class UiSystem;
}

struct EngineOptions {
  bool virtualTime = false;
  uint64_t seed = 0;  // 0: seeded from the system's entropy
  // Virtual clock start (UTC) and local offset. Without a start the virtual
  // clock starts at the real time now, so state saved by one run is neither
  // in the past nor the future of the next; without an offset it takes the
  // system's when it starts at the real time, else 0. A given start (and
  // offset) replays a run exactly.
  std::optional<DateTime> startUtc;
  std::optional<int> utcOffsetMinutes;
  int targetFrameRate = 60;
};

enum class FramePhase { PollInput, BeforeUpdate, Render, EndOfFrame };

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (through the registry), or nullptr.
  static Engine* Current();

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }
  SceneTree& tree() { return *tree_; }
  RoutineScheduler& routines() { return *routines_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  InputQueue& input() { return input_; }

  // The engine's own systems, reached through it. Whoever makes one (the
  // desktop host, a test) hands it over with Adopt; the engine owns it from
  // then on and frees it after every scene has unloaded, the last adopted
  // first, so a canvas or an input field going with its scene still finds
  // its system. A second system of a kind is refused (logged) and freed, and
  // the first one stays. Null until adopted:
  //
  //   auto* text = engine.Adopt(text::TextEngine::CreateDefault(&error));
  //   auto* ui = engine.Adopt(std::make_unique<ui::UiSystem>(engine, text));
  //   engine.Adopt(std::make_unique<EventSystem>(engine, ui));
  //   ... engine.ui()->Draw(renderer);
  text::TextEngine* Adopt(std::unique_ptr<text::TextEngine> system);
  ui::UiSystem* Adopt(std::unique_ptr<ui::UiSystem> system);
  EventSystem* Adopt(std::unique_ptr<EventSystem> system);
  audio::AudioSystem* Adopt(std::unique_ptr<audio::AudioSystem> system);
  device::ScreenSettings* Adopt(std::unique_ptr<device::ScreenSettings> system);
  text::TextEngine* textEngine() const { return text_; }
  ui::UiSystem* ui() const { return ui_; }
  EventSystem* events() const { return events_; }
  audio::AudioSystem* audio() const { return audio_; }
  device::ScreenSettings* screen() const { return screen_; }
  // The tween runner: a component on the persistent scene, made on first use
  // (and made again once it was destroyed). existingTweens() makes none.
  anim::TweenRunner& tweens();
  anim::TweenRunner* existingTweens() const;

  // A new object in the active scene (or in the parent's scene).
  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr) {
    return scenes_->CreateGameObject(name, parent);
  }
  // Deferred to the end of the frame; the object stops updating at once.
  void Destroy(GameObject* object) { tree_->Destroy(object); }
  void Destroy(Component* component) { tree_->Destroy(component); }
  // Immediately, with OnDisable/OnDestroy.
  void DestroyImmediate(GameObject* object) { tree_->DestroyImmediate(object); }
  void DontDestroyOnLoad(GameObject* object) { scenes_->DontDestroyOnLoad(object); }

  // While a batch is open, new components get Awake/OnEnable only when it
  // closes, so a scene or template is complete before any of it wakes.
  void BeginLifecycleBatch() { tree_->BeginLifecycleBatch(); }
  void EndLifecycleBatch() { tree_->EndLifecycleBatch(); }

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return tree_->FindObjectOfType<T>(includeInactive);
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return tree_->FindObjectsOfType<T>(includeInactive);
  }

  // One frame with the given unscaled delta.
  void Frame(double unscaledDelta);
  // One frame: a fixed step on a virtual clock, the measured delta on a real one.
  void Frame();
  // Virtual time: runs frames until `seconds` of game time have passed.
  void RunFor(double seconds);
  // Runs frames until the condition holds or `maxSeconds` pass; true if it held.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 60);
  // Runs frames until Quit or, with a limit, until `seconds` of unscaled time
  // have passed. A real clock is paced to the target frame rate against a
  // deadline, so a frame's own work does not lower the rate; a virtual clock
  // never sleeps, and ends exactly at the limit as RunFor does.
  void Run(std::optional<double> seconds = std::nullopt);

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? 60 : fps; }
  double fixedStep() const { return 1.0 / targetFrameRate_; }

  // Application messages delivered to every live component.
  void SetFocus(bool hasFocus);
  void SetPause(bool paused);
  bool hasFocus() const { return hasFocus_; }
  // Delivers OnApplicationQuit to every live component once and ends Run().
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Hooks run in a phase of every frame (input sources, event system,
  // renderer, HTTP pump). Returns an id for RemoveFrameHook.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

 private:
  void RunHooks(FramePhase phase);
  template <typename T>
  T* Own(std::unique_ptr<T> system, T*& slot, const char* kind);

  Clock clock_;
  Random random_;
  MainThreadQueue mainThread_;
  InputQueue input_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneTree> tree_;
  std::unique_ptr<SceneManager> scenes_;
  // Adopted systems in adoption order (owners of any type), with typed views.
  std::vector<std::shared_ptr<void>> systems_;
  text::TextEngine* text_ = nullptr;
  ui::UiSystem* ui_ = nullptr;
  EventSystem* events_ = nullptr;
  audio::AudioSystem* audio_ = nullptr;
  device::ScreenSettings* screen_ = nullptr;
  WeakRef<anim::TweenRunner> tweens_;

  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  int targetFrameRate_ = 60;
  bool hasFocus_ = true;
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace engine
