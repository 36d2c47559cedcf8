/*
 * Checks that a WeakRef returns its target while that lives and null once it is freed, whether by
 * a deferred or immediate destroy, a scene change or the end of the engine. The fixture registers
 * two scenes whose builders store raw pointers to their panels; a test loads a scene first, then
 * makes refs from those pointers. Watcher reads a ref inside its own OnDestroy, which shows what
 * is still readable during teardown.
 */
#include "engine/scene/WeakRef.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Panel : public Component {
 public:
  int refreshed = 0;
};

// Reads a ref from its own OnDestroy, as a hub tearing down with its scene does.
class Watcher : public Component {
 public:
  WeakRef<Panel> panel;
  // Belongs to the test and must outlive the watcher, which is gone by the time the result is
  // read. Null means no report.
  bool* sawPanelAtDestroy = nullptr;
  void OnDestroy() override {
    if (sawPanelAtDestroy) *sawPanelAtDestroy = panel.Get() != nullptr;
  }
};

class WeakRefTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine().scenes().RegisterScene("Shop", [this](Scene& scene) {
      shopPanel = scene.CreateGameObject("ShopPanel")->AddComponent<Panel>();
    });
    engine().scenes().RegisterScene("Board", [this](Scene& scene) {
      boardPanel = scene.CreateGameObject("BoardPanel")->AddComponent<Panel>();
    });
  }
  // Null until the scene is built and not reset when it unloads, so it must not be dereferenced
  // after that.
  Panel* shopPanel = nullptr;
  Panel* boardPanel = nullptr;
};

}  // namespace

TEST_F(WeakRefTest, ReadsTheTargetUntilItIsFreedThenEmpty) {
  GameObject* object = engine().CreateGameObject("panel");
  auto* panel = object->AddComponent<Panel>();
  WeakRef<Panel> ref = panel;
  WeakRef<GameObject> objectRef = object;
  WeakRef<Panel> copy = ref;
  EXPECT_EQ(ref.Get(), panel);
  EXPECT_EQ(objectRef.Get(), object);
  EXPECT_TRUE(copy == ref);

  engine().Destroy(object);
  // Deferred: still there (and still readable) until the frame ends.
  EXPECT_EQ(ref.Get(), panel);
  Frame();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_FALSE(ref);

  EXPECT_FALSE(WeakRef<Panel>());
  EXPECT_FALSE(WeakRef<Panel>(nullptr));
}

TEST_F(WeakRefTest, ADestroyedComponentReadsEmptyWhileItsObjectLives) {
  GameObject* object = engine().CreateGameObject("panel");
  auto* panel = object->AddComponent<Panel>();
  WeakRef<Panel> ref = panel;
  // Destroying by component pointer leaves the object that holds it alive.
  engine().Destroy(panel);
  Frame();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(WeakRef<GameObject>(object).Get(), object);
}

TEST_F(WeakRefTest, AReusedSlotDoesNotBringAnOldRefBack) {
  std::vector<WeakRef<Panel>> old;
  for (int i = 0; i < 8; ++i) {
    GameObject* object = engine().CreateGameObject("old");
    old.emplace_back(object->AddComponent<Panel>());
    // Freed at once, within the loop, so a later object can land in the same memory. A ref that
    // went by place alone would then return a different panel.
    engine().DestroyImmediate(object);
  }
  // The new objects take the freed slots again.
  std::vector<Panel*> fresh;
  for (int i = 0; i < 8; ++i)
    fresh.push_back(engine().CreateGameObject("new")->AddComponent<Panel>());
  for (const auto& ref : old) EXPECT_EQ(ref.Get(), nullptr);
  for (Panel* p : fresh) EXPECT_EQ(WeakRef<Panel>(p).Get(), p);
}

TEST_F(WeakRefTest, AnAdditiveUnloadEmptiesRefsIntoThatSceneOnly) {
  engine().scenes().LoadScene("Board");
  engine().scenes().LoadScene("Shop", LoadSceneMode::Additive);
  WeakRef<Panel> shop = shopPanel;
  WeakRef<Panel> board = boardPanel;
  WeakRef<GameObject> shopObject = &shopPanel->gameObject();

  // A component of the board watches the shop panel while both unload in turn.
  auto* watcher = boardPanel->gameObject().AddComponent<Watcher>();
  // The watcher sits on the board's object, so it survives the unload and its ref can be read
  // afterwards.
  watcher->panel = shopPanel;

  ASSERT_TRUE(engine().scenes().UnloadScene("Shop"));
  EXPECT_EQ(shop.Get(), nullptr);
  EXPECT_EQ(shopObject.Get(), nullptr);
  EXPECT_EQ(board.Get(), boardPanel);
  EXPECT_EQ(watcher->panel.Get(), nullptr);
}

TEST_F(WeakRefTest, RefsIntoKeptObjectsSurviveASceneLoad) {
  engine().scenes().LoadScene("Board");
  GameObject* kept = engine().CreateGameObject("Hub");
  auto* hubPanel = kept->AddComponent<Panel>();
  engine().DontDestroyOnLoad(kept);
  WeakRef<Panel> hub = hubPanel;
  WeakRef<Panel> board = boardPanel;

  // A plain load replaces Board, but the hub object was marked to stay, so only the board ref
  // empties.
  engine().scenes().LoadScene("Shop");
  EXPECT_EQ(hub.Get(), hubPanel);
  EXPECT_EQ(board.Get(), nullptr);
}

TEST_F(WeakRefTest, RefsReadDuringTeardownAndAfterTheEngineIsGone) {
  engine().scenes().LoadScene("Board");
  auto* watcher = boardPanel->gameObject().AddComponent<Watcher>();
  watcher->panel = boardPanel;
  bool sawPanel = false;
  watcher->sawPanelAtDestroy = &sawPanel;
  WeakRef<Panel> board = boardPanel;
  WeakRef<Watcher> watcherRef = watcher;

  // The panel and its watcher go in the same unload: the panel is still there
  // for the watcher's OnDestroy, and gone after.
  engine().scenes().LoadScene("Shop");
  EXPECT_TRUE(sawPanel);
  EXPECT_EQ(watcherRef.Get(), nullptr);
  EXPECT_EQ(board.Get(), nullptr);

  WeakRef<Panel> shop = shopPanel;
  // The ref outlives the engine: reading or copying it must not reach into memory the engine
  // owned.
  engine_.reset();
  EXPECT_EQ(shop.Get(), nullptr);
  WeakRef<Panel> copied = shop;
  EXPECT_EQ(copied.Get(), nullptr);
}
