#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

Clock MakeClock(const EngineOptions& o) {
  if (!o.virtualTime) return Clock::Real();
  DateTime start = o.startUtc.value_or(DateTime(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc));
  return Clock::Virtual(start.WithKind(DateTimeKind::Utc), o.utcOffsetMinutes);
}

uint64_t MakeSeed(uint64_t seed) {
  if (seed != 0) return seed;
  std::random_device rd;
  return (uint64_t(rd()) << 32) ^ rd();
}

}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(MakeClock(options)),
      random_(MakeSeed(options.seed)),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      targetFrameRate_(options.targetFrameRate > 0 ? options.targetFrameRate : 60) {
  scenes_ = std::make_unique<SceneManager>(*this);
  Registry::Set<Engine>(this);
}

Engine::~Engine() {
  inFrame_ = false;
  batchDepth_ = 0;
  scenes_->UnloadEverything();
  routines_->StopAll();
  scenes_.reset();
  Registry::ClearIf(this);
}

Engine* Engine::Current() {
  return Registry::Get<Engine>();
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
  Scene* scene = nullptr;
  if (parent) {
    scene = parent->gameObject().scene();
  } else if (buildingScene_) {
    scene = buildingScene_;
  } else {
    scene = scenes_->GetActiveScene();
  }
  if (!scene) scene = &scenes_->persistentScene();
  return scene->CreateGameObject(name, parent);
}

void Engine::Register(Component* component) {
  component->updateIndex_ = components_.size();
  components_.push_back(component);
  pendingStart_.push_back(component);
  ++liveCount_;
}

void Engine::Unregister(Component* component) {
  if (component->updateIndex_ < components_.size() &&
      components_[component->updateIndex_] == component) {
    components_[component->updateIndex_] = nullptr;
    --liveCount_;
  }
  std::erase(pendingStart_, component);
  std::erase(destroyComponents_, component);
  for (auto* list : {startBatch_, startWaiting_})
    if (list) std::replace(list->begin(), list->end(), component, static_cast<Component*>(nullptr));
}

void Engine::QueueActivation(GameObject* object) {
  if (std::find(batchObjects_.begin(), batchObjects_.end(), object) == batchObjects_.end())
    batchObjects_.push_back(object);
}

void Engine::BeginLifecycleBatch() {
  ++batchDepth_;
}

void Engine::EndLifecycleBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<GameObject*> objects;
  objects.swap(batchObjects_);
  for (GameObject* o : objects) {
    // Objects destroyed during the batch were removed from the list.
    o->ActivateComponents();
  }
}

void Engine::MarkDestroyPending(const std::vector<GameObject*>& objects) {
  for (GameObject* g : objects) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) c->destroyPending_ = true;
  }
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  MarkDestroyPending(object->Subtree());
  destroyObjects_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  destroyComponents_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  const std::vector<GameObject*> subtree = object->Subtree();
  MarkDestroyPending(subtree);
  for (GameObject* g : subtree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : subtree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      routines_->StopAllOf(c);
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      routines_->StopAllOf(c.get());
      Unregister(c.get());
    }
    std::erase(destroyObjects_, g);
    std::erase(batchObjects_, g);
  }
  object->transform().DetachFromParent();
  // Children first, so no object outlives its parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    if (g->scene_) {
      auto owned = g->scene_->Take(g);
      owned.reset();
    }
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  root->MoveSubtreeTo(&scenes_->persistentScene());
}

void Engine::ProcessDestroyQueue() {
  int guard = 0;
  while ((!destroyObjects_.empty() || !destroyComponents_.empty()) && guard++ < 64) {
    while (!destroyObjects_.empty()) {
      GameObject* o = destroyObjects_.front();
      DestroyImmediate(o);  // removes o (and its subtree) from the queue
    }
    while (!destroyComponents_.empty()) {
      Component* c = destroyComponents_.front();
      destroyComponents_.erase(destroyComponents_.begin());
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      routines_->StopAllOf(c);
      if (c->awoken_) c->OnDestroy();
      Unregister(c);
      auto& list = c->gameObject_->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
  }
  if (liveCount_ < components_.size()) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
      if (Component* c = components_[r]) {
        c->updateIndex_ = w;
        components_[w++] = c;
      }
    }
    components_.resize(w);
  }
}

void Engine::RunStarts() {
  std::vector<Component*> waiting;
  startWaiting_ = &waiting;
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    startBatch_ = &batch;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Component* c = batch[i];  // nulled by Unregister if destroyed meanwhile
      if (!c || c->started_ || c->destroyPending_) continue;
      if (!c->enabledCalled_) {
        waiting.push_back(c);
        continue;
      }
      c->started_ = true;
      c->Start();
    }
    startBatch_ = nullptr;
  }
  startWaiting_ = nullptr;
  for (Component* c : waiting)
    if (c) pendingStart_.push_back(c);
}

void Engine::RunHooks(FramePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // the hook may remove itself
    fn();
  }
}

void Engine::Frame(double unscaledDelta) {
  inFrame_ = true;
  routines_->BeginFrame();
  RunHooks(FramePhase::PollInput);
  clock_.BeginFrame(unscaledDelta);
  mainThread_.Drain();
  RunStarts();
  RunHooks(FramePhase::BeforeUpdate);
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->enabledCalled_ && c->started_ && !c->destroyPending_) c->Update();
  }
  routines_->RunFrameWaits();
  count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->enabledCalled_ && c->started_ && !c->destroyPending_) c->LateUpdate();
  }
  RunHooks(FramePhase::Render);
  routines_->RunEndOfFrameWaits();
  ProcessDestroyQueue();
  inFrame_ = false;
  scenes_->Update();
  RunHooks(FramePhase::EndOfFrame);
}

void Engine::Frame() {
  if (clock_.IsVirtual()) {
    Frame(fixedStep());
    return;
  }
  auto now = std::chrono::steady_clock::now();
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
    Frame(std::min(fixedStep(), left));
  }
}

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
    next += duration_cast<steady_clock::duration>(duration<double>(fixedStep()));
    auto now = steady_clock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else {
      next = now;  // running late: don't try to catch up
    }
  }
}

void Engine::DeliverToLive(const std::function<void(Component*)>& message) {
  // Indices stay valid during delivery (compaction happens only at frame end),
  // so a component destroyed by an earlier callback is skipped without being touched.
  std::vector<std::pair<std::size_t, Component*>> live;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->destroyPending_ && c->awoken_ && c->gameObject().activeInHierarchy())
      live.emplace_back(i, c);
  }
  for (auto [index, c] : live)
    if (index < components_.size() && components_[index] == c && !c->destroyPending_) message(c);
}

void Engine::SetFocus(bool hasFocus) {
  hasFocus_ = hasFocus;
  DeliverToLive([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Engine::SetPause(bool paused) {
  DeliverToLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
  quitRequested_ = true;
  if (quitDelivered_) return;
  quitDelivered_ = true;
  DeliverToLive([](Component* c) { c->OnApplicationQuit(); });
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

}  // namespace engine
