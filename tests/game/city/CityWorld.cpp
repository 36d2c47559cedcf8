/*
 * Puts test doubles in place of the game's outside analytics and its tutorial. Both doubles hold
 * only references to plain structs: analytics calls are written into one, while the game reads and
 * advances the tutorial through the other. AttachTutorial writes into the hub, so the game must
 * have been started first.
 */
#include "tests/game/city/CityWorld.h"

#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Board/ITutorialManager.h"

namespace citytest {

namespace {

class CityRecordingOutside : public game::IOutsideAnalytics {
 public:
  explicit CityRecordingOutside(RecordedOutside& rec) : rec_(rec) {}
  void NewResourceEvent(ResourceFlow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override {
    // The cast drops the fraction, so an amount of 7500.9 is recorded as
    // "currency:7500:itemType:itemId".
    rec_.resources.push_back(currency + ":" + std::to_string(int64_t(amount)) + ":" + itemType +
                             ":" + itemId);
  }
  void NewDesignEvent(const std::string& name) override { rec_.designs.push_back(name); }
  void SetSessionRecordingUserId(const std::string&) override {}
  std::string SessionRecordingUrl() override { return {}; }
  std::string DeviceUniqueIdentifier() override { return "test-device"; }

 private:
  RecordedOutside& rec_;
};

}  // namespace

std::shared_ptr<void> RecordOutside(RecordedOutside& rec) {
  auto outside = std::make_shared<CityRecordingOutside>(rec);
  engine::Registry::Clear<game::IOutsideAnalytics>();
  engine::Registry::Set<game::IOutsideAnalytics>(outside.get());
  // The registry got a raw pointer, so this handle alone owns the recorder; shared_ptr<void> still
  // runs the right destructor.
  return outside;
}

class CityWorld::SteeredTutorial : public game::ITutorialManager {
 public:
  explicit SteeredTutorial(FakeTutorial& state) : state_(state) {}
  bool IsActive() const override { return state_.active; }
  void NextStep() override { ++state_.steps; }

 private:
  FakeTutorial& state_;
};

// Defined below SteeredTutorial because destroying its unique_ptr needs the complete type.
CityWorld::CityWorld() = default;
CityWorld::~CityWorld() = default;

void CityWorld::AttachTutorial() {
  // A repeated call reuses the object, so a pointer handed out earlier stays valid.
  if (!steeredTutorial_) steeredTutorial_ = std::make_unique<SteeredTutorial>(tutorial);
  hub()->tutorialManager = steeredTutorial_.get();
}

}  // namespace citytest
