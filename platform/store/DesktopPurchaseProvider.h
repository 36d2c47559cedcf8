#pragma once
// The desktop's payment step: no store, the player confirms each purchase in a
// small dialog that the game supplies (SetConfirmer). Tests and scripted runs
// set the answer instead: "approve", "cancel" or "fail" (the data folder's
// settings.json, "purchaseConfirm"; "dialog" asks the player, the default).
//
// Charged purchases are kept in "Purchases.json" in the data folder (written
// atomically before the success is reported) until the game finishes them. A
// damaged ledger is kept aside and the ids still readable in it are kept.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/store/PurchaseProvider.h"

namespace engine {
class MainThreadQueue;
}

namespace platform {

class DesktopPurchaseProvider : public PurchaseProvider {
 public:
  enum class Mode { Dialog, Approve, Cancel, Fail };
  static constexpr const char* kLedgerFileName = "Purchases.json";
  static constexpr const char* kSettingsFileName = "settings.json";
  static constexpr const char* kSettingKey = "purchaseConfirm";

  // Asks the player; `answer(true)` charges, `answer(false)` cancels.
  using Confirmer =
      std::function<void(const PurchaseRequest& request, std::function<void(bool)> answer)>;

  DesktopPurchaseProvider(engine::MainThreadQueue& mainThread, std::filesystem::path dataDir,
                          Mode mode);
  // The mode the data folder's settings name; Dialog when none (a value that
  // names no mode is logged and counts as Dialog).
  static Mode ModeFromSettings(const std::filesystem::path& dataDir);

  void SetConfirmer(Confirmer confirmer) { confirmer_ = std::move(confirmer); }
  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }

  void Purchase(const PurchaseRequest& request, Callback done) override;
  void Restore(const std::string& purchaseId, Callback done) override;
  void Finish(const std::string& purchaseId) override;
  std::vector<std::string> Unfinished() const override;

  // The charged purchases not finished yet.
  const std::set<std::string>& Charged() const { return charged_; }

 private:
  void Answer(const PurchaseRequest& request, bool confirmed, const Callback& done);
  void PostAnswer(const PurchaseRequest& request, bool confirmed, const Callback& done);
  void Post(PurchaseResult result, const Callback& done);
  bool SaveLedger(std::string* error);
  void LoadLedger();
  static std::set<std::string> RecoverIds(const std::string& text);

  engine::MainThreadQueue& mainThread_;
  std::filesystem::path ledger_;
  Mode mode_;
  Confirmer confirmer_;
  std::set<std::string> charged_;
  // The ledger was damaged at load: a purchase it no longer names may have
  // been charged.
  bool damaged_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
