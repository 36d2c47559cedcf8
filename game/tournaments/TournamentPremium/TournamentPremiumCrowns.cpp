// The premium contest's crown queue: earnings saved in the document, sent one
// signed request per earning by one sending run at a time.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/CheckConnection.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/tournaments/Records/TournamentRecords.h"
#include "game/tournaments/Records/TournamentSignature.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"
#include "platform/device/DeviceInfo.h"

namespace game {
namespace {

// How far the last crown's second may run ahead of the server's clock (a
// burst of earnings signs one second after another); half the backend's
// window for a signed second.
constexpr int64_t kCrownClockSlackSeconds = 5 * 60;

const char* SourceName(TournamentPremiumFeatureToken type) {
  return type == TournamentPremiumFeatureToken::CommunityChest ? "CommunityChest" : "Purchase";
}

// Whether the backend refused the earning for good: a 400, 403 or 409 that
// carries the backend's own reason (a refused timestamp excepted: the next try
// signs a new one). Time-outs, 5xx, 401 (the pipeline logs in again) and
// anything else may succeed when sent again.
bool RefusedForGood(long status, const std::string& message) {
  if (status != 400 && status != 403 && status != 409) return false;
  return message != ServerRequestHandler::kInvalidReply &&
         message != ServerRequestHandler::kUnexpectedError &&
         message != TournamentPremiumController::kTimestampRefused;
}

}  // namespace

void TournamentPremiumController::SendShopPurchaseCrownToken(int32_t price) {
  if (!_model) return;
  _model->AddPendingItem(price, _model->DataJson->TournamentId,
                         TournamentPremiumFeatureToken::Purchase);
  SendAllPendingCrownTokens(nullptr);
}

void TournamentPremiumController::SendCommunityChestCrownToken(int32_t multiplier) {
  if (!_model) return;
  _model->AddPendingItem(multiplier, _model->DataJson->TournamentId,
                         TournamentPremiumFeatureToken::CommunityChest);
  SendAllPendingCrownTokens(nullptr);
}

void TournamentPremiumController::SendAllPendingCrownTokens(std::function<void(bool)> onComplete) {
  if (onComplete) _pendingCallbacks.push_back(std::move(onComplete));
  if (sendingRun_.IsRunning()) return;
  if (_model && Online()) {
    StartCoroutine(sendingRun_, SendingRun());
    return;
  }
  ServeSendCallbacks(false);
}

void TournamentPremiumController::ServeSendCallbacks(bool result) {
  std::vector<std::function<void(bool)>> callbacks;
  callbacks.swap(_pendingCallbacks);
  for (const auto& callback : callbacks)
    if (callback) callback(result);
}

std::string TournamentPremiumController::SendTransactionToServer(const std::string& tournamentId,
                                                                 int64_t timestamp,
                                                                 int lastField) const {
  return GenerateHmac(SubmissionMessage(tournamentId, timestamp, lastField), signingKey_);
}

void TournamentPremiumController::Commit() {
  if (_model) _model->dataManager().CommitPlayerState();
}

engine::Routine TournamentPremiumController::ProbeInternet(bool& reachable) {
  if (connection_ == nullptr) {
    reachable = device_ != nullptr && device_->NetworkReachable();
    co_return;
  }
  bool answer = false;
  engine::Routine probe = connection_->CheckInternetIE([&answer](bool ok) { answer = ok; });
  co_await probe;
  reachable = answer;
}

engine::Routine TournamentPremiumController::SendingRun() {
  // The earning that started the run is saved by its caller's commit in this
  // frame; no request goes out before that.
  co_await engine::NextFrame();
  bool hadSendError = false;
  int failures = 0;
  TournamentPremiumJsonData& doc = *_model->DataJson;
  while (!doc.PendingTokens.empty()) {
    PendingTournamentPremiumFeatureToken& entry = doc.PendingTokens.front();
    if (entry.tournamentId != doc.TournamentId) {
      engine::Log::Error("You had pending premium toke with tournament id ", entry.tournamentId,
                         " but active tournament is ", doc.TournamentId, "!");
      doc.PendingTokens.erase(doc.PendingTokens.begin());
      Commit();
      continue;
    }
    if (entry.pendingItemsCount.empty()) {
      doc.PendingTokens.erase(doc.PendingTokens.begin());
      continue;
    }
    if (signingKey_.empty()) {
      engine::Log::Warning("Premium crowns: no signing key is set; the crowns stay queued");
      hadSendError = true;
      break;
    }
    const std::string tournamentId = entry.tournamentId;
    const TournamentPremiumFeatureToken type = entry.type;
    const int itemKey = entry.pendingItemsCount.begin()->first;

    // The same earning sent again (after a restart) keeps its seconds and so
    // its signature; a new one signs a later second than any before it.
    const bool resend =
        _model->state.SendingToken && _model->state.SendingToken->tournamentId == tournamentId &&
        _model->state.SendingToken->type == type && _model->state.SendingToken->itemKey == itemKey;
    if (!resend) {
      const int64_t serverSeconds = static_cast<int64_t>(
          std::floor(TournamentPremiumTimeManager::GetCurrentServerTime().UnixSeconds()));
      // A saved second ahead of the backend's clock (an edited save or a
      // clock that ran fast) would sign every later earning in the future.
      int64_t last = _model->state.LastCrownTimestamp;
      if (last > serverSeconds + kCrownClockSlackSeconds) {
        engine::Log::Warning("Premium contest: the last crown's second (", last,
                             ") is ahead of the server's clock (", serverSeconds,
                             "); crowns are signed from the server's clock");
        last = serverSeconds - 1;
      }
      const int64_t timestamp = std::max(serverSeconds, last + 1);
      _model->state.LastCrownTimestamp = timestamp;
      _model->state.SendingToken = PremiumCrownSubmission{tournamentId, type, itemKey, timestamp};
      _model->SaveState();
      Commit();
    }
    const int64_t timestamp = _model->state.SendingToken->timestamp;
    const std::string key = SendTransactionToServer(tournamentId, timestamp, itemKey);
    std::string url, body;
    if (type == TournamentPremiumFeatureToken::CommunityChest) {
      url = endpoints_->CommunityPremiumReward();
      body = RequestBodyText(
          CommunityChestCrownTokenRequestBody{itemKey, tournamentId, key, timestamp});
    } else {
      url = endpoints_->ShopPremiumReward();
      body = RequestBodyText(ShopCrownTokenRequestBody{itemKey, tournamentId, key, timestamp});
    }

    bool succeeded = false;
    std::string failure;
    long status = 0;
    engine::Routine request = requests_->PostRequestWithStatus(
        url, body,
        [&succeeded, type](const ServerReply& reply) {
          engine::Log::Info("Send ", SourceName(type), " crown token successful: ",
                            ServerRequestHandler::ParsedReplyForLog(reply));
          succeeded = true;
        },
        [&failure, &status, type](long replyStatus, const std::string& message) {
          engine::Log::Error("Send ", SourceName(type), " crown token failed (status ", replyStatus,
                             "): ", message);
          status = replyStatus;
          failure = message.empty() ? ServerRequestHandler::kUnexpectedError : message;
        },
        true);
    co_await request;

    if (succeeded) {
      _model->RemovePendingItem(itemKey, tournamentId, type);
      _model->state.SendingToken.reset();
      _model->SaveState();
      Commit();
      failures = 0;
      continue;
    }
    if (failure.empty() || failure == ServerRequestHandler::kTokenMissing) {
      // Nothing was sent (no login): as after a lost connection.
      hadSendError = true;
      break;
    }
    if (RefusedForGood(status, failure)) {
      // The backend refused this earning: it is dropped, the rest go on.
      engine::Log::Warning("Premium crowns: the backend refused ", SourceName(type), " earning ",
                           itemKey, " for good (status ", status, ": ", failure,
                           "); it is dropped");
      hadSendError = true;
      _model->RemovePendingItem(itemKey, tournamentId, type);
      _model->state.SendingToken.reset();
      _model->SaveState();
      Commit();
      failures = 0;
      continue;
    }
    bool reachable = false;
    engine::Routine probe = ProbeInternet(reachable);
    co_await probe;
    if (!reachable) {
      hadSendError = true;
      break;
    }
    // A refused timestamp was not counted: the next try signs anew.
    if (failure == kTimestampRefused) {
      _model->state.SendingToken.reset();
      _model->SaveState();
    }
    if (++failures > kMaxRetries) {
      engine::Log::Warning("Premium crowns: the backend keeps failing; the crowns stay queued");
      hadSendError = true;
      break;
    }
    co_await engine::Wait(kFirstRetrySeconds * std::pow(2.0, failures - 1));
  }
  const bool result = doc.PendingTokens.empty() && !hadSendError;
  sendingRun_.Reset();
  ServeSendCallbacks(result);
}

}  // namespace game
