/*
 * Checks which component callbacks the engine makes and in what order, by having components write
 * down their calls and comparing the whole list after a step. Recorder appends "name.Callback"
 * strings through gCalls to the fixture's vector, and Take hands over that list and empties it, so
 * an expectation covers what happened since the last Take. Frame runs one engine frame, where
 * Start, the updates and deferred destroys happen. Other tests cover transform math and the order
 * in which components and subtrees are freed.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running test's list only between SetUp and TearDown. Note dereferences it
// unchecked, so a Recorder must not get a callback outside that span.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* what) { gCalls->push_back(name_ + "." + what); }
  std::string name_;
};

class LifecycleTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gCalls = &calls;
  }
  void TearDown() override {
    // The base teardown goes first so that callbacks it may trigger still find a list; with gCalls
    // already null, Note would dereference null.
    EngineFixture::TearDown();
    gCalls = nullptr;
  }
  std::vector<std::string> Take() {
    auto out = calls;
    calls.clear();
    return out;
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, OrderAcrossFramesWithComponentAddedMidFrame) {
  GameObject* go = engine().CreateGameObject("a");
  auto* a = go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  // Adds b only while a is the sole Recorder: the count is 1 in the first frame and 2 after that,
  // so a repeated call would not add a third.
  a->onUpdate = [&](Recorder&) {
    if (!go->GetComponent<Recorder>() || go->GetComponents<Recorder>().size() == 1)
      go->AddComponent<Recorder>("b");
  };
  Frame();
  // b wakes at once but starts (and updates) only in the next frame.
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  a->onUpdate = nullptr;
  Frame();
  // Pending starts run before the update pass, so b.Start precedes even a.Update.
  EXPECT_EQ(Take(), (Calls{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringItsOwnUpdateFinishesTheFrameSafely) {
  GameObject* first = engine().CreateGameObject("first");
  auto* a = first->AddComponent<Recorder>("a");
  first->AddComponent<Recorder>("a2");
  GameObject* second = engine().CreateGameObject("second");
  second->AddComponent<Recorder>("b");
  Frame();
  Take();
  // Destroying from inside Update is only a request: the Recorder must stay alive until its
  // callback returns. Its own LateUpdate is dropped too, and both components are disabled before
  // either is destroyed.
  a->onUpdate = [&](Recorder& self) { self.engine().Destroy(&self.gameObject()); };
  Frame();
  // a2 (same object) no longer updates; b does; teardown at the frame's end.
  EXPECT_EQ(Take(), (Calls{"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a2.OnDisable",
                           "a.OnDestroy", "a2.OnDestroy"}));
  EXPECT_EQ(engine().FindObjectOfType<Recorder>()->gameObject().name(), "second");
  Frame();
  EXPECT_EQ(Take(), (Calls{"b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationHierarchyAndEnableFlags) {
  GameObject* parent = engine().CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = engine().CreateGameObject("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(Take().empty());  // nothing wakes under an inactive parent
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  auto* c = child->GetComponent<Recorder>();
  // Disabled before its first frame, so Start is still owed; it comes in the first frame after the
  // enable, while Awake is not repeated.
  c->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));  // disabled: no Start, no Update
  c->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
  // c is already disabled through the parent, so this changes the flag without a callback.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty());  // the child stays inactive by its own flag
}

TEST_F(LifecycleTest, ApplicationMessagesReachLiveComponentsAndQuitOnce) {
  engine().CreateGameObject("x")->AddComponent<Recorder>("x");
  GameObject* off = engine().CreateGameObject("off");
  off->AddComponent<Recorder>("off");
  off->SetActive(false);
  // Drops the setup calls, including the OnDisable from switching off the object; the list below
  // then shows that an inactive object gets no application messages.
  Take();
  engine().SetFocus(false);
  engine().SetPause(true);
  engine().Quit();
  engine().Quit();
  EXPECT_EQ(Take(), (Calls{"x.Blur", "x.Pause", "x.Quit"}));
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(LifecycleTest, TransformHierarchyWorldPositionsAndSiblings) {
  GameObject* root = engine().CreateGameObject("root");
  root->transform().localPosition = {100, 0, 0};
  root->transform().localScale = {2, 2, 1};
  root->transform().localRotation = 90;
  GameObject* a = engine().CreateGameObject("a", &root->transform());
  GameObject* b = engine().CreateGameObject("b", &root->transform());
  // Worked through: 10 is scaled by 2 to 20, the 90 degree turn moves it from x to y, and the
  // root's offset gives (100, 20). The inverse undoes these in reverse order: (0, 20), then (20,
  // 0), then (10, 0).
  a->transform().localPosition = {10, 0, 0};
  Vector3 world = a->transform().position();
  EXPECT_NEAR(world.x, 100, 1e-4);
  EXPECT_NEAR(world.y, 20, 1e-4);
  Vector3 back = root->transform().InverseTransformPoint(world);
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  // Re-parenting keeping the world position.
  a->transform().SetParent(nullptr, true);
  // Without a parent, local and world position are the same, so x becomes 100 instead of staying
  // 10.
  EXPECT_NEAR(a->transform().localPosition.x, 100, 1e-4);
  EXPECT_NEAR(a->transform().localPosition.y, 20, 1e-4);
  // A parent can't become its own descendant's child.
  root->transform().SetParent(&b->transform());
  EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST_F(LifecycleTest, ComponentsAreFreedInReverseOrderOfAddition) {
  // A later component may use an earlier one's service in its destructor.
  struct Service : Component {
    std::vector<std::string>* sink = nullptr;
  };
  struct User : Component {
    explicit User(Service* s) : service(s) {}
    ~User() override { service->sink->push_back("user freed while service alive"); }
    // Not owned. It is still valid in the destructor only because the component added last is
    // freed first; the opposite order would read freed memory.
    Service* service;
  };
  GameObject* go = engine().CreateGameObject("x");
  auto* service = go->AddComponent<Service>();
  service->sink = &calls;
  go->AddComponent<User>(service);
  engine().DestroyImmediate(go);
  EXPECT_EQ(Take(), (Calls{"user freed while service alive"}));
}

TEST_F(LifecycleTest, DestroyTakesTheWholeSubtreeParentsFirst) {
  GameObject* root = engine().CreateGameObject("root");
  GameObject* a = engine().CreateGameObject("a", &root->transform());
  GameObject* b = engine().CreateGameObject("b", &root->transform());
  GameObject* a1 = engine().CreateGameObject("a1", &a->transform());
  GameObject* b1 = engine().CreateGameObject("b1", &b->transform());
  GameObject* b2 = engine().CreateGameObject("b2", &b1->transform());
  // Breadth first: one level is listed completely before the next, so a1 and b1 come before b2.
  EXPECT_EQ(root->Subtree(), (std::vector<GameObject*>{root, a, b, a1, b1, b2}));
  EXPECT_EQ(b->Subtree(), (std::vector<GameObject*>{b, b1, b2}));

  // Recorders are added as root, b2, a1, yet a1 is torn down before b2 below: the order follows
  // Subtree, not the order of addition. The whole subtree is disabled before the first OnDestroy.
  auto* top = root->AddComponent<Recorder>("root");
  b2->AddComponent<Recorder>("b2");
  a1->AddComponent<Recorder>("a1");
  engine().CreateGameObject("other")->AddComponent<Recorder>("other");
  Frame();
  Take();
  // Deferred: every descendant stops updating at once; teardown at the frame's end.
  top->onUpdate = [&](Recorder&) { engine().Destroy(root); };
  Frame();
  EXPECT_EQ(Take(), (Calls{"root.Update", "other.Update", "other.LateUpdate", "root.OnDisable",
                           "a1.OnDisable", "b2.OnDisable", "root.OnDestroy", "a1.OnDestroy",
                           "b2.OnDestroy"}));
  EXPECT_EQ(engine().FindObjectsOfType<Recorder>().size(), 1u);

  // Immediate: the same order, before the call returns.
  GameObject* p = engine().CreateGameObject("p");
  GameObject* q = engine().CreateGameObject("q", &p->transform());
  // The child's component is added first, yet p is torn down first: the hierarchy decides.
  q->AddComponent<Recorder>("q");
  p->AddComponent<Recorder>("p");
  Take();
  engine().DestroyImmediate(p);
  EXPECT_EQ(Take(), (Calls{"p.OnDisable", "q.OnDisable", "p.OnDestroy", "q.OnDestroy"}));
  EXPECT_EQ(engine().FindObjectsOfType<Recorder>().size(), 1u);
}
