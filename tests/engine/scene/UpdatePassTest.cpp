// The frame passes call only components that are enabled, started and
// update, in creation order, and the start list holds only enabled ones.

#include <gtest/gtest.h>

#include "engine/scene/SceneTree.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

class Ticker : public Component {
 public:
  Ticker(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
  void Start() override { calls_.push_back(name_ + ".Start"); }
  void Update() override {
    calls_.push_back(name_ + ".Update");
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::string name_;
  Calls& calls_;
};

class Still : public Component {};

class LateOnly : public Component {
 public:
  void LateUpdate() override { ++lateUpdates; }
  int lateUpdates = 0;
};

class UpdatePassTest : public testsupport::EngineFixture {
 protected:
  SceneTree& tree() { return engine().tree(); }
  Ticker* Add(const std::string& name) {
    return engine().CreateGameObject(name)->AddComponent<Ticker>(name, calls);
  }
  Calls Take() { return std::exchange(calls, {}); }
  Calls calls;
};

}  // namespace

TEST_F(UpdatePassTest, PassesHoldOnlyWhatUpdatesAndStartWaitsForTheEnable) {
  const std::size_t baseUpdates = tree().updateCount();
  const std::size_t baseLate = tree().lateUpdateCount();
  const std::size_t baseStarts = tree().pendingStartCount();
  for (int i = 0; i < 50; ++i) engine().CreateGameObject("still")->AddComponent<Still>();
  auto* late = engine().CreateGameObject("late")->AddComponent<LateOnly>();
  GameObject* hidden = engine().CreateGameObject("hidden");
  hidden->SetActive(false);
  for (int i = 0; i < 50; ++i) hidden->AddComponent<Still>();
  auto* waiting = hidden->AddComponent<Ticker>("waiting", calls);
  auto* ticker = Add("ticker");
  // Built but never enabled: not waiting for Start.
  EXPECT_EQ(tree().pendingStartCount(), baseStarts + 52);

  Frame();
  Frame();
  EXPECT_EQ(Take(), (Calls{"ticker.Start", "ticker.Update", "ticker.Update"}));
  EXPECT_EQ(tree().updateCount(), baseUpdates + 1);
  EXPECT_EQ(tree().lateUpdateCount(), baseLate + 1);
  EXPECT_EQ(late->lateUpdates, 2);
  EXPECT_EQ(tree().pendingStartCount(), 0u);

  // Enabling starts it the next frame; disabling takes it off the pass.
  hidden->SetActive(true);
  EXPECT_EQ(tree().pendingStartCount(), 51u);
  Frame();
  // Updated in creation order: the waiting one was made first.
  EXPECT_EQ(Take(), (Calls{"waiting.Start", "waiting.Update", "ticker.Update"}));
  waiting->SetEnabled(false);
  ticker->gameObject().SetActive(false);
  EXPECT_EQ(tree().updateCount(), baseUpdates);
  Frame();
  EXPECT_EQ(Take(), Calls{});
  ticker->gameObject().SetActive(true);
  waiting->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"waiting.Update", "ticker.Update"}));

  // A destroy stops the updates at once, before the deferred destroy runs.
  engine().tree().Destroy(&waiting->gameObject());
  EXPECT_EQ(tree().updateCount(), baseUpdates + 1);
  Frame();
  EXPECT_EQ(Take(), Calls{"ticker.Update"});
}

TEST_F(UpdatePassTest, ChangesDuringThePassKeepCreationOrder) {
  auto* a = Add("a");
  auto* b = Add("b");
  auto* c = Add("c");
  auto* d = Add("d");
  Frame();
  Take();

  // Enabled out of creation order: still updated in creation order.
  c->SetEnabled(false);
  a->SetEnabled(false);
  c->SetEnabled(true);
  a->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "c.Update", "d.Update"}));

  // During b's update: a (already called) and d (still to come) are turned
  // off and on again, c is destroyed; d is called this frame, a is not
  // called twice, c not at all.
  b->onUpdate = [&] {
    a->SetEnabled(false);
    a->SetEnabled(true);
    d->SetEnabled(false);
    d->SetEnabled(true);
    engine().tree().Destroy(c);
    b->onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "d.Update"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "d.Update"}));

  // One turned off during the pass before its turn is skipped in it.
  a->onUpdate = [&] { d->SetEnabled(false); };
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update"}));
}
