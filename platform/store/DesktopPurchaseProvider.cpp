/*
 * Simulates a payment service whose charges live in a JSON ledger, mirrored in memory by charged_.
 * A purchase is decided by the mode or by the dialog, then queued to the main thread, where Answer
 * writes the ledger before reporting success. The id stays charged until Finish removes it, so
 * after a crash the next start loads it again, Unfinished lists it and Restore confirms it.
 * Callers should therefore call Finish only once the goods are granted.
 */
#include "platform/store/DesktopPurchaseProvider.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "platform/fs/AtomicFile.h"

namespace platform {

const char* OutcomeName(PurchaseOutcome outcome) {
  switch (outcome) {
    case PurchaseOutcome::Success:
      return "success";
    case PurchaseOutcome::Cancelled:
      return "cancelled";
    case PurchaseOutcome::Failed:
      return "failed";
  }
  return "unknown";
}

DesktopPurchaseProvider::DesktopPurchaseProvider(engine::MainThreadQueue& mainThread,
                                                 std::filesystem::path dataDir, Mode mode)
    : mainThread_(mainThread), ledger_(std::move(dataDir) / kLedgerFileName), mode_(mode) {
  LoadLedger();
}

DesktopPurchaseProvider::Mode DesktopPurchaseProvider::ModeFromSettings(
    const std::filesystem::path& dataDir) {
  const std::optional<std::string> text = ReadFileBytes(dataDir / kSettingsFileName);
  if (!text) return Mode::Dialog;
  // With exceptions off, bad JSON gives a discarded value that fails is_object(). The contains()
  // test must come before the const operator[], which requires the key to exist.
  const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (!settings.is_object() || !settings.contains(kSettingKey)) return Mode::Dialog;
  const nlohmann::json& value = settings[kSettingKey];
  // A value that is not a string becomes an empty name and ends in the error below, while a
  // missing key gives Dialog silently.
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  if (name == "dialog") return Mode::Dialog;
  if (name == "approve") return Mode::Approve;
  if (name == "cancel") return Mode::Cancel;
  if (name == "fail") return Mode::Fail;
  engine::Log::Error("settings.json: \"", kSettingKey,
                     "\" must be \"dialog\", \"approve\", \"cancel\" or \"fail\"; purchases "
                     "ask the player");
  return Mode::Dialog;
}

void DesktopPurchaseProvider::Purchase(const PurchaseRequest& request, Callback done) {
  // Approve and Cancel take the same route as a tap in the dialog, so Approve writes the ledger
  // too; Fail never reaches Answer and leaves it alone.
  switch (mode_) {
    case Mode::Approve:
      PostAnswer(request, true, done);
      return;
    case Mode::Cancel:
      PostAnswer(request, false, done);
      return;
    case Mode::Fail:
      Post({request.purchaseId, PurchaseOutcome::Failed, "payments are switched off"}, done);
      return;
    case Mode::Dialog:
      break;
  }
  if (!confirmer_) {
    engine::Log::Error("No purchase dialog to confirm ", request.productId, "; it fails");
    Post({request.purchaseId, PurchaseOutcome::Failed, "no purchase dialog"}, done);
    return;
  }
  // The dialog answers later, from a tap; the answer is posted so `done`
  // never runs inside the tap's handler either.
  std::weak_ptr<bool> alive = alive_;
  confirmer_(request, [this, alive, request, done](bool confirmed) {
    // Must come before any use of this, which dangles if the provider is destroyed while the
    // dialog is open. PostAnswer makes its own check for the wait in the queue.
    if (alive.expired()) return;
    PostAnswer(request, confirmed, done);
  });
}

void DesktopPurchaseProvider::PostAnswer(const PurchaseRequest& request, bool confirmed,
                                         const Callback& done) {
  // A provider gone before its turn answers nothing: its process has ended.
  std::weak_ptr<bool> alive = alive_;
  mainThread_.Post([this, alive, request, done, confirmed] {
    if (!alive.expired()) Answer(request, confirmed, done);
  });
}

void DesktopPurchaseProvider::Answer(const PurchaseRequest& request, bool confirmed,
                                     const Callback& done) {
  if (!confirmed) {
    if (done) done({request.purchaseId, PurchaseOutcome::Cancelled, {}});
    return;
  }
  // The charge is on disk before anyone hears of it.
  charged_.insert(request.purchaseId);
  std::string error;
  // A failed write takes the id out again, so Restore and Unfinished do not report a charge the
  // caller was told had failed.
  if (!SaveLedger(&error)) {
    charged_.erase(request.purchaseId);
    engine::Log::Error("The purchase ", request.purchaseId, " could not be recorded (", error,
                       "); it is not charged");
    if (done) done({request.purchaseId, PurchaseOutcome::Failed, "could not record the charge"});
    return;
  }
  engine::Log::Info("Purchase ", request.purchaseId, " of ", request.productId, " charged");
  if (done) done({request.purchaseId, PurchaseOutcome::Success, {}});
}

void DesktopPurchaseProvider::Restore(const std::string& purchaseId, Callback done) {
  // Answers from memory and leaves the id in place, so a restore can be repeated until Finish is
  // called.
  const bool charged = charged_.count(purchaseId) != 0;
  if (!charged && damaged_)
    engine::Log::Error("The purchase ", purchaseId, " is not in the purchase record, which was ",
                       "damaged: it may have been charged and is not granted");
  Post({purchaseId, charged ? PurchaseOutcome::Success : PurchaseOutcome::Failed,
        charged ? std::string() : std::string("not charged")},
       done);
}

void DesktopPurchaseProvider::Finish(const std::string& purchaseId) {
  if (charged_.erase(purchaseId) == 0) return;
  std::string error;
  // If this write fails, the id is gone from memory but still in the old ledger, so it counts as
  // unfinished again at the next start unless a later save succeeds.
  if (!SaveLedger(&error))
    engine::Log::Error("The finished purchase ", purchaseId, " could not be written (", error, ")");
}

std::vector<std::string> DesktopPurchaseProvider::Unfinished() const {
  return {charged_.begin(), charged_.end()};
}

void DesktopPurchaseProvider::Post(PurchaseResult result, const Callback& done) {
  // Does not capture this, so unlike PostAnswer it needs no check and still delivers after the
  // provider is gone.
  mainThread_.Post([result = std::move(result), done] {
    if (done) done(result);
  });
}

bool DesktopPurchaseProvider::SaveLedger(std::string* error) {
  nlohmann::json ids = nlohmann::json::array();
  for (const std::string& id : charged_) ids.push_back(id);
  return WriteFileAtomic(ledger_, nlohmann::json{{"charged", ids}}.dump(), error);
}

void DesktopPurchaseProvider::LoadLedger() {
  const std::optional<std::string> text = ReadFileBytes(ledger_);
  if (!text) return;
  const nlohmann::json ledger = nlohmann::json::parse(*text, nullptr, false);
  if (ledger.is_object() && ledger.contains("charged") && ledger["charged"].is_array()) {
    // Entries that are not strings are skipped without treating the ledger as damaged.
    for (const nlohmann::json& id : ledger["charged"])
      if (id.is_string()) charged_.insert(id.get<std::string>());
    return;
  }
  // A charge may have been taken for any id still readable in it: those are
  // kept, in a fresh ledger, and the damaged one is set aside.
  damaged_ = true;
  charged_ = RecoverIds(*text);
  // Must come before the save, which writes to the same path and would replace the damaged file.
  MoveAside(ledger_, ".broken");
  std::string error;
  if (!charged_.empty() && !SaveLedger(&error))
    engine::Log::Error("The recovered purchase record could not be written (", error, ")");
  engine::Log::Error(ledger_.string(), " is not a purchase record; it is kept aside and the ",
                     charged_.size(), " purchase ids still readable in it are kept");
}

std::set<std::string> DesktopPurchaseProvider::RecoverIds(const std::string& text) {
  // Every complete JSON string but the member name, from a ledger that may be
  // cut short or garbled.
  std::set<std::string> ids;
  std::size_t at = 0;
  while ((at = text.find('"', at)) != std::string::npos) {
    // A backslash skips two characters, so an escaped quote does not end the string. For
    // {"charged":["a1","b2 the scan passes over the member name, keeps a1 and stops at b2, which
    // has no closing quote. The skip can carry end past the size, hence the >= below.
    std::size_t end = at + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) break;
    // Parsing the piece with its quotes decodes the escapes, so the id matches the one that was
    // saved; a garbled piece is discarded and the scan goes on.
    const nlohmann::json value =
        nlohmann::json::parse(text.substr(at, end - at + 1), nullptr, false);
    if (value.is_string() && value.get<std::string>() != "charged" &&
        !value.get<std::string>().empty())
      ids.insert(value.get<std::string>());
    at = end + 1;
  }
  return ids;
}

}  // namespace platform
