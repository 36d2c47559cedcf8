/*
 * Exercises scene loading, activation and unloading through the engine's scene manager, then the
 * text input script and its player. The scene fixture registers three builders, and the objects
 * they make write their Awake and OnDestroy calls to a shared log, so a test reads lifecycle order
 * from that log and clears it between steps. Frames have to run before asynchronous loads and
 * unloads finish. The parser tests need only text, while the last test joins both sides: parsed
 * events go through the player into the engine's input queue as game time passes.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The log is held by reference, so the vector must still exist when the object carrying this
// component is destroyed.
class Marker : public Component {
 public:
  explicit Marker(std::vector<std::string>& log) : log_(log) {}
  void Awake() override {
    // Awake sees the whole scene: later objects of the same build exist.
    log_.push_back(gameObject().name() + ".Awake sees " +
                   std::to_string(gameObject().scene()->objectCount()));
  }
  void OnDestroy() override { log_.push_back(gameObject().name() + ".OnDestroy"); }

 private:
  std::vector<std::string>& log_;
};

class SceneTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    for (std::string name : {"Board", "Build", "Heist"}) {
      // The builder runs later, when a test loads the scene, so the name is captured by value; the
      // loop variable is gone by then.
      engine().scenes().RegisterScene(name, [this, name](Scene& s) {
        s.CreateGameObject(name + "1")->AddComponent<Marker>(log);
        s.CreateGameObject(name + "2")->AddComponent<Marker>(log);
      });
    }
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(SceneTest, AdditiveLoadWithHeldActivationThenUnload) {
  auto& scenes = engine().scenes();
  scenes.LoadScene("Board");
  EXPECT_EQ(log, (std::vector<std::string>{"Board1.Awake sees 2", "Board2.Awake sees 2"}));
  log.clear();

  auto op = scenes.LoadSceneAsync("Build", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  RunFor(1);
  // Progress waits at 0.9 however many frames run while activation is held, and the scene cannot
  // yet be found by name.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes.GetSceneByName("Build"), nullptr);
  bool completed = false;
  // The listener goes on before activation is released, so the completion in the next frame is not
  // missed.
  op->completed.AddListener([&] { completed = true; });
  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  ASSERT_NE(scenes.GetSceneByName("Build"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Board");  // additive keeps the active scene
  EXPECT_EQ(scenes.sceneCount(), 2);

  log.clear();
  auto unload = scenes.UnloadSceneAsync("Build");
  RunUntil([&] { return unload->isDone(); }, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Build1.OnDestroy", "Build2.OnDestroy"}));
  EXPECT_EQ(scenes.sceneCount(), 1);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButPersistentObjectsSurvive) {
  auto& scenes = engine().scenes();
  scenes.LoadScene("Board");
  GameObject* keeper = engine().CreateGameObject("keeper");
  keeper->AddComponent<Marker>(log);
  engine().DontDestroyOnLoad(keeper);
  // Clearing here leaves only what the second load causes: Board1 is destroyed, the keeper is not.
  log.clear();
  scenes.LoadScene("Heist");
  EXPECT_EQ(std::count(log.begin(), log.end(), "keeper.OnDestroy"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Board1.OnDestroy"), 1);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Heist");
  EXPECT_EQ(keeper->scene(), &scenes.persistentScene());
  // An unknown scene name gives null and a log line naming it.
  EXPECT_EQ(scenes.LoadScene("Nowhere"), nullptr);
  EXPECT_TRUE(LogContains("Nowhere"));
}

TEST_F(SceneTest, LoadRequestedDuringAFrameCompletesAtTheFrameEnd) {
  auto& scenes = engine().scenes();
  scenes.LoadScene("Board");
  // The loader lives in the scene it replaces. Loading at once would destroy it inside its own
  // Update, and the write to done would touch freed memory, so the switch has to wait for the
  // frame's end.
  struct Loader : Component {
    void Update() override {
      if (!done) engine().scenes().LoadScene("Heist");
      done = true;
    }
    bool done = false;
  };
  scenes.GetSceneByName("Board")->CreateGameObject("loader")->AddComponent<Loader>();
  Frame();
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Heist");
  EXPECT_EQ(scenes.GetSceneByName("Board"), nullptr);
}

TEST(InputScript, ParsesEventsAndReportsTheBadLine) {
  auto ok = ParseInputScript("# comment\n1.5 down 540 1650\n\n2 up 540 1650 3\n0.25 key Escape\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.events.size(), 3u);
  // Events come out ordered by time, not by line: the key at 0.25 is written last but comes first,
  // before 1.5 and 2. The comment and the blank line produce no event.
  EXPECT_EQ(ok.events[0].event.type, InputEventType::Key);
  EXPECT_EQ(ok.events[0].event.key, "Escape");
  EXPECT_EQ(ok.events[1].event.type, InputEventType::PointerDown);
  EXPECT_FLOAT_EQ(ok.events[1].event.y, 1650);
  EXPECT_EQ(ok.events[2].event.pointerId, 3);
  for (const char* bad : {"x down 1 2", "1 jump 1 2", "1 down 1", "-1 up 1 2", "1 key"}) {
    // A good first line puts the bad one second, so the check also proves that the reported line
    // number is counted.
    auto r = ParseInputScript(std::string("0 key A\n") + bad);
    EXPECT_NE(r.error.find("line 2"), std::string::npos) << bad;
  }
}

TEST(InputScript, RefusesTimesAndPlacesThatAreNoFiniteNumbers) {
  // A time of nan would sort first and never fire, holding back every later event.
  for (const char* time : {"nan", "NaN", "inf", "-inf", "infinity", "1e999", "nan(1)"}) {
    auto r = ParseInputScript("0 key A\n" + std::string(time) + " down 1 2\n3 up 1 2\n");
    EXPECT_NE(r.error.find("line 2: bad time '" + std::string(time) + "'"), std::string::npos)
        << time << ": " << r.error;
    EXPECT_NE(r.error.find("finite"), std::string::npos) << r.error;
  }
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it is refused as a
  // coordinate.
  for (const char* place : {"1 down nan 2", "1 move 1 inf", "1 up 1e39 2"}) {
    auto r = ParseInputScript(place);
    EXPECT_NE(r.error.find("line 1: expected X Y"), std::string::npos) << place << ": " << r.error;
  }
}

TEST_F(SceneTest, InputScriptFeedsTheQueueAtGameTimes) {
  auto parse = ParseInputScript("0.5 down 10 20\n1.0 up 10 20\n");
  InputScriptPlayer player(engine(), parse.events);
  std::vector<std::pair<double, InputEventType>> seen;
  // The hook drains the queue before each update and stamps events with game time. The 0.02
  // tolerance below covers one frame at 60 a second, about 0.0167.
  engine().AddFrameHook(FramePhase::BeforeUpdate, [&] {
    for (auto& e : engine().input().TakeAll()) seen.emplace_back(engine().clock().time(), e.type);
  });
  RunFor(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].first, 0.5, 0.02);
  EXPECT_NEAR(seen[1].first, 1.0, 0.02);
  EXPECT_TRUE(player.Finished());
}
