/*
 * Advances the game by running a fixed sequence of steps per frame; Frame with a delta is the
 * core, and the other run methods choose the delta and when to stop. Outside code joins in through
 * hooks, run by phase in the order they were added. Adopted systems sit in one owning list, with a
 * typed pointer to each for access. On destruction the scenes unload while the systems still
 * exist, then the systems go, then the scene tree, and the remaining hooks last.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/anim/TweenRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/device/ScreenSettings.h"
#include "engine/input/EventSystem.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Clock MakeClock(const EngineOptions& o) {
  if (!o.virtualTime) return Clock::Real();
  if (o.startUtc)
    return Clock::Virtual(o.startUtc->WithKind(DateTimeKind::Utc), o.utcOffsetMinutes.value_or(0));
  const Clock real = Clock::Real();
  return Clock::Virtual(real.UtcNow(), o.utcOffsetMinutes.value_or(real.UtcOffsetMinutes()));
}

// Two 32-bit draws make the seed, one for the upper half and one for the lower.
uint64_t MakeSeed(uint64_t seed) {
  if (seed != 0) return seed;
  std::random_device rd;
  return (uint64_t(rd()) << 32) ^ rd();
}

}  // namespace

// Members are built in the order the class declares them, so the clock is ready before the
// scheduler takes it.
Engine::Engine(EngineOptions options)
    : clock_(MakeClock(options)),
      random_(MakeSeed(options.seed)),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      targetFrameRate_(options.targetFrameRate > 0 ? options.targetFrameRate : 60) {
  tree_ = std::make_unique<SceneTree>(*this, *routines_);
  scenes_ = std::make_unique<SceneManager>(*tree_);
  Registry::Set<Engine>(this);
}

Engine::~Engine() {
  tree_->ResetFrameState();
  scenes_->UnloadEverything();
  routines_->StopAll();
  // Systems go after the scenes, newest first (the UI before its text engine).
  while (!systems_.empty()) systems_.pop_back();
  text_ = nullptr;
  ui_ = nullptr;
  events_ = nullptr;
  audio_ = nullptr;
  screen_ = nullptr;
  // The manager was built on the tree, so it goes first.
  scenes_.reset();
  tree_.reset();
  Registry::ClearIf(this);
  // One at a time, newest first, for the same reason as RemoveFrameHook.
  while (!hooks_.empty()) RemoveFrameHook(hooks_.back().id);
}

Engine* Engine::Current() {
  return Registry::Get<Engine>();
}

template <typename T>
T* Engine::Own(std::unique_ptr<T> system, T*& slot, const char* kind) {
  // A null system is passed through without a log entry and leaves the slot free for a later one.
  if (!system) return nullptr;
  if (slot) {
    Log::Error("engine: a second ", kind, " was refused; the first one stays");
    return nullptr;
  }
  slot = system.get();
  // A shared_ptr<void> made from a shared_ptr<T> keeps T's deleter, so the list can free each
  // system without knowing its type.
  systems_.push_back(std::shared_ptr<T>(std::move(system)));
  return slot;
}

text::TextEngine* Engine::Adopt(std::unique_ptr<text::TextEngine> system) {
  return Own(std::move(system), text_, "text engine");
}

ui::UiSystem* Engine::Adopt(std::unique_ptr<ui::UiSystem> system) {
  return Own(std::move(system), ui_, "UI system");
}

EventSystem* Engine::Adopt(std::unique_ptr<EventSystem> system) {
  return Own(std::move(system), events_, "event system");
}

audio::AudioSystem* Engine::Adopt(std::unique_ptr<audio::AudioSystem> system) {
  return Own(std::move(system), audio_, "audio system");
}

device::ScreenSettings* Engine::Adopt(std::unique_ptr<device::ScreenSettings> system) {
  return Own(std::move(system), screen_, "screen settings");
}

// A runner marked as destroyed counts as none, even if the weak reference still finds it.
anim::TweenRunner* Engine::existingTweens() const {
  anim::TweenRunner* runner = tweens_.Get();
  return runner && !runner->destroyed() ? runner : nullptr;
}

anim::TweenRunner& Engine::tweens() {
  if (anim::TweenRunner* runner = existingTweens()) return *runner;
  GameObject* object = scenes_->persistentScene().CreateGameObject("TweenRunner");
  auto* runner = object->AddComponent<anim::TweenRunner>();
  tweens_ = runner;
  return *runner;
}

void Engine::RunHooks(FramePhase phase) {
  // Goes by index and rereads the size because a hook may add others; one added for this phase
  // still runs in this pass.
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // the hook may remove itself
    fn();
  }
}

void Engine::Frame(double unscaledDelta) {
  tree_->SetInFrame(true);
  routines_->BeginFrame();
  // Runs before the updates, so components see this frame's input rather than the last one's.
  RunHooks(FramePhase::PollInput);
  clock_.BeginFrame(unscaledDelta);
  mainThread_.Drain();
  tree_->RunStarts();
  RunHooks(FramePhase::BeforeUpdate);
  tree_->RunUpdates();
  routines_->RunFrameWaits();
  tree_->RunLateUpdates();
  RunHooks(FramePhase::Render);
  routines_->RunEndOfFrameWaits();
  // Objects queued by Destroy are handled after rendering and the end-of-frame waits, so the steps
  // before this do not lose them midway.
  tree_->ProcessDestroyQueue();
  tree_->SetInFrame(false);
  scenes_->Update();
  RunHooks(FramePhase::EndOfFrame);
}

void Engine::Frame() {
  if (clock_.IsVirtual()) {
    Frame(fixedStep());
    return;
  }
  auto now = std::chrono::steady_clock::now();
  // The first frame has no earlier time to measure from, so it takes a fixed step, such as 1/60 s.
  double delta = lastFrame_ == std::chrono::steady_clock::time_point{}
                     ? fixedStep()
                     : std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  Frame(delta);
}

void Engine::RunFor(double seconds) {
  const double target = clock_.unscaledTime() + seconds;
  while (!quitRequested_) {
    double left = target - clock_.unscaledTime();
    if (left <= 1e-9) break;
    // The last step is cut to land on the target: at 60 fps, 0.04 s runs as 1/60, 1/60 and about
    // 0.0067. The small tolerance above keeps rounding from adding a near-zero frame.
    Frame(std::min(fixedStep(), left));
  }
}

// The condition is tested before the first frame, so one that already holds runs none. On quit or
// timeout it is evaluated once more for the result.
bool Engine::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double limit = clock_.unscaledTime() + maxSeconds;
  while (!condition()) {
    if (quitRequested_ || clock_.unscaledTime() >= limit) return condition();
    Frame();
  }
  return true;
}

void Engine::Run(std::optional<double> seconds) {
  using namespace std::chrono;
  if (seconds && clock_.IsVirtual()) {
    RunFor(*seconds);
    return;
  }
  const double end = clock_.unscaledTime() + seconds.value_or(0);
  auto next = steady_clock::now();
  while (!quitRequested_) {
    Frame();
    if (seconds && clock_.unscaledTime() >= end) break;
    if (clock_.IsVirtual()) continue;
    // Counted from the previous deadline, not from now: at 60 fps a frame that took 5 ms is
    // followed by a sleep of about 11.7 ms.
    next += duration_cast<steady_clock::duration>(duration<double>(fixedStep()));
    auto now = steady_clock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else {
      next = now;  // running late: don't try to catch up
    }
  }
}

void Engine::SetFocus(bool hasFocus) {
  hasFocus_ = hasFocus;
  tree_->DeliverToLive([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Engine::SetPause(bool paused) {
  tree_->DeliverToLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
  quitRequested_ = true;
  if (quitDelivered_) return;
  // Set before delivery, so a component that calls Quit from its own OnApplicationQuit does not
  // start a second round. The frame in progress still finishes, as the run loops check the request
  // between frames.
  quitDelivered_ = true;
  tree_->DeliverToLive([](Component* c) { c->OnApplicationQuit(); });
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer hook, and callers
  // can use 0 for none.
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
  if (it == hooks_.end()) return;
  // The callable is freed only once the list is whole again: what it holds
  // (a routine's frame, an SDK object) may remove other hooks as it goes.
  std::function<void()> removed;
  removed.swap(it->fn);
  hooks_.erase(it);
}

}  // namespace engine
