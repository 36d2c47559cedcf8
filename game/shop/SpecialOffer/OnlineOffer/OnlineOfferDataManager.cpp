/*
 * Downloads the online offers at most once per calendar day after a success and holds the reply
 * until the gameplay scene takes it. Use supplies the services, GetOnlineOffersIE fetches and
 * parses, and the result waits in one process-wide State. The controller collects it through
 * TakeReply when it starts, or SaveDataIfInGameplay pushes it to a controller that already exists.
 * Both paths share the `taken` flag, so a reply is applied once whichever comes first.
 */
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/backend/Server/ServerTime.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "platform/device/DeviceInfo.h"

namespace game {
namespace {

// More packs than any day's offers; a longer list is cut.
constexpr std::size_t kMaxPacks = 64;

struct State {
  std::optional<std::vector<OnlineOfferItemData>> specialOffers;
  bool gotServerData = false;
  bool taken = false;
  ServerRequestHandler* requests = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  const platform::DeviceInfo* device = nullptr;
  const ServerTime* serverTime = nullptr;
  DataManager* data = nullptr;
};

// Built on first use and kept for the process, so a reply outlives a scene change.
State& S() {
  static State state;
  return state;
}

}  // namespace

void OnlineOfferDataManager::Use(ServerRequestHandler* requests, const ApiEndpoints* endpoints,
                                 const platform::DeviceInfo* device, const ServerTime* serverTime,
                                 DataManager* data) {
  State& s = S();
  s.requests = requests;
  s.endpoints = endpoints;
  s.device = device;
  s.serverTime = serverTime;
  s.data = data;
}

void OnlineOfferDataManager::Reset() {
  S() = State{};
}

const ServerTime* OnlineOfferDataManager::ServerClock() {
  return S().serverTime;
}

bool OnlineOfferDataManager::GotServerData() {
  return S().gotServerData;
}

std::optional<std::vector<OnlineOfferItemData>> OnlineOfferDataManager::TakeReply() {
  State& s = S();
  // Taken over once: a second start of the gameplay scene in this process
  // keeps the purchase counts and windows of the first.
  if (!s.gotServerData || s.taken || !s.specialOffers) return std::nullopt;
  s.taken = true;
  // Returns a copy; the list and gotServerData stay set, and `taken` is what stops a second
  // hand-over until a new reply clears it.
  return s.specialOffers;
}

bool OnlineOfferDataManager::NeedsDownload(const std::string& storedTicks,
                                           const engine::DateTime& now) {
  if (storedTicks.empty()) return true;
  int64_t ticks = 0;
  const char* end = storedTicks.data() + storedTicks.size();
  const auto [ptr, ec] = std::from_chars(storedTicks.data(), end, ticks);
  // A stamp that is not wholly a number, or is outside DateTime's range, counts as no stamp and
  // leads to a download.
  if (ec != std::errc{} || ptr != end || ticks < 0 || ticks > engine::DateTime::MaxTicks)
    return true;
  const engine::DateTime stored = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local);
  // The whole calendar date: the same day of another month is another day.
  const bool otherDay = stored.Date().Ticks() != now.Date().Ticks();
  // A stamp from 23:50 yesterday allows a download at 00:10 today. If the clock has been set back
  // to before the stamp, the answer is no, even on another date.
  return otherDay && now.Ticks() >= stored.Ticks();
}

std::optional<std::vector<OnlineOfferItemData>> OnlineOfferDataManager::ParseReply(
    const ServerReply& body) {
  std::string error;
  auto parsed = ReadReplyRecord<OnlineOffersResponse>(body, &error);
  if (parsed && !parsed->data) error = "the reply has no \"data\"";
  // A missing record fails even when the reader gave no error text.
  if (!error.empty() || !parsed) {
    engine::Log::Warning("Online Offers json parse failed: ", error);
    return std::nullopt;
  }
  std::vector<OnlineOfferItemData> packs = std::move(parsed->data->specialOffers);
  if (packs.size() > kMaxPacks) {
    engine::Log::Warning("The online offers list ", packs.size(), " packs; the first ", kMaxPacks,
                         " are kept");
    packs.resize(kMaxPacks);
  }
  return packs;
}

engine::Routine OnlineOfferDataManager::GetOnlineOffersIE(std::function<void(bool)> onComplete) {
  State& s = S();
  const std::string stored = s.data != nullptr ? s.data->GetLastTimeGotOnlineOffers() : "";
  const engine::DateTime now =
      s.data != nullptr ? s.data->Clock().Now() : engine::DateTime::MinValue();
  // Today's offers were already fetched, so this reports success without a request or a new reply.
  if (s.data != nullptr && !NeedsDownload(stored, now)) {
    if (onComplete) onComplete(true);
    co_return;
  }
  const bool online = s.requests != nullptr && s.endpoints != nullptr && s.endpoints->HasServer() &&
                      s.device != nullptr && s.device->NetworkReachable() && s.data != nullptr;
  // Without a login token the request ends before it is sent, with no reply.
  if (!online || s.data->GetUserAuthToken().empty()) {
    if (onComplete) onComplete(false);
    co_return;
  }
  // Lives in the coroutine's frame, so the reply handler can write to it by reference while the
  // request is awaited below.
  bool success = false;
  engine::Routine request = s.requests->GetRequest(
      s.endpoints->OnlineOffers(),
      [&success](const ServerReply& body) {
        State& st = S();
        engine::Log::Info("Get Online Offers successful: ",
                          ServerRequestHandler::ParsedReplyForLog(body));
        auto packs = ParseReply(body);
        // Returning before the stamp is set leaves the day open, so a reply that can't be read is
        // asked for again on the next call.
        if (!packs) return;
        st.specialOffers = std::move(*packs);
        st.gotServerData = true;
        // Makes the new list available even if an earlier one was already taken in this process.
        st.taken = false;
        if (st.data != nullptr)
          st.data->SetLastTimeGotOnlineOffers(st.serverTime != nullptr ? st.serverTime->Now()
                                                                       : st.data->Clock().Now());
        success = true;
      },
      [](const std::string& message) {
        engine::Log::Warning("Get Online Offers failed: ", message);
      },
      true);
  co_await request;
  if (onComplete) onComplete(success);
}

void OnlineOfferDataManager::SaveDataIfInGameplay() {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr) return;
  auto* controller = dynamic_cast<OnlineOfferController*>(hub->onlineOfferController);
  if (controller == nullptr) return;
  // Taken after the controller is known to exist. Taking it earlier would mark the reply as used
  // with nobody to store it, and the controller's Start would then find nothing.
  if (auto reply = TakeReply()) controller->SaveNewData(*reply);
}

}  // namespace game
