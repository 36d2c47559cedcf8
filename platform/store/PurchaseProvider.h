#pragma once
// The payment step of an in-app purchase. The game asks for one purchase at a
// time, naming it with its own purchase id; the provider answers once, later
// and on the main thread, with the result for that id: charged (success), the
// player backed out (cancelled) or the payment did not go through (failed).
// Only a success grants anything.
//
// A charge outlives the process: a provider keeps every charged purchase
// until the game says it has granted it (Finish), and answers Restore for a
// purchase an earlier run started, so a purchase charged just before a kill is
// still granted at the next start.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class PurchaseOutcome { Success, Cancelled, Failed };

struct PurchaseRequest {
  std::string purchaseId;  // the game's id of this purchase
  std::string productId;   // what is sold (a pack or offer name)
  std::string title;       // shown to the player
  int32_t price = 0;       // toman
};

struct PurchaseResult {
  std::string purchaseId;
  PurchaseOutcome outcome = PurchaseOutcome::Failed;
  std::string message;  // why, for a failure
};

class PurchaseProvider {
 public:
  using Callback = std::function<void(const PurchaseResult&)>;

  virtual ~PurchaseProvider() = default;
  // Starts the payment; `done` runs once, never inside this call.
  virtual void Purchase(const PurchaseRequest& request, Callback done) = 0;
  // What became of a purchase started before: Success when it was charged
  // and not finished, else Failed. `done` runs once, never inside this call.
  virtual void Restore(const std::string& purchaseId, Callback done) = 0;
  // The purchase has been granted: the provider forgets its charge.
  virtual void Finish(const std::string& purchaseId) = 0;
  // The ids of the charged purchases not finished yet.
  virtual std::vector<std::string> Unfinished() const = 0;
};

const char* OutcomeName(PurchaseOutcome outcome);

}  // namespace platform
