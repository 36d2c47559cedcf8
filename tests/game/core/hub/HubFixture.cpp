#include "tests/game/core/hub/HubFixture.h"

#include "game/analytics/Integration/VevivedivScript.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Board/ITutorialManager.h"

namespace hubtest {

// IsActive returns the plain field, so a test decides whether the hub believes a tutorial is
// running. Starting one here does not set it.
struct RecTutorial : engine::Component, game::ITutorialManager, Recorded {
  bool active = false;
  void Initialize() override { Rec("TutorialManager::Initialize"); }
  void StartTutorial(TutorialType type, int step) override {
    Rec("TutorialManager::StartTutorial(" + std::to_string(int(type)) + "," + std::to_string(step) +
        ")");
  }
  bool IsActive() const override { return active; }
};

// The real snapshots (through the facade), with each call in the log too.
struct RecSnapshot : game::VevivedivScript, Recorded {
  // Logs first and then calls the base class, so the event still reaches the SDK recorder and
  // tests can check both.
  void SendPlayerSnapshot(const std::string& where) override {
    Rec("VevivedivScript::SendPlayerSnapshot(" + where + ")");
    VevivedivScript::SendPlayerSnapshot(where);
  }
};

// Holds only a reference to the fixture's recorder, so the recorder has to outlive it.
class HubTest::OutsideServices : public game::IOutsideAnalytics {
 public:
  explicit OutsideServices(RecAnalytics& rec) : rec_(rec) {}
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override {
    rec_.resources.push_back({flow, currency, amount, itemType, itemId});
  }
  void NewDesignEvent(const std::string& name) override { rec_.designs.push_back(name); }
  void SetSessionRecordingUserId(const std::string& id) override { rec_.SetRecordingUser(id); }
  // Fixed answers, so results that contain them are the same on each run.
  std::string SessionRecordingUrl() override { return "https://recordings.example/1"; }
  std::string DeviceUniqueIdentifier() override { return "device-1"; }

 private:
  RecAnalytics& rec_;
};

// The constructor and destructor are defined here because destroying the unique_ptr to
// OutsideServices needs the complete class, which the header only declares.
HubTest::HubTest() = default;
HubTest::~HubTest() = default;

// The registry gets a raw pointer while the fixture keeps ownership through outside_.
void HubTest::RegisterAnalytics() {
  outside_ = std::make_unique<OutsideServices>(analytics);
  engine::Registry::Set<game::IOutsideAnalytics>(outside_.get());
}

void HubTest::AddTutorial() {
  // One object goes to both the hub and the fixture, so a test can steer the tutorial the hub is
  // asking.
  hub->tutorialManager = tutorial = AddFeature<RecTutorial>("Tutorial");
}

void HubTest::AddSnapshots() {
  hub->vevivedivScript = AddFeature<RecSnapshot>("Snapshot");
}

}  // namespace hubtest
