/*
 * Logs the player in and keeps the saved bearer token and server user id in step, then moves
 * profile data to and from the backend. StartSequence drives the scene's login in a fixed order:
 * probe the connection, log in as a guest if no token is saved, obtain the server id, then push
 * the summary and upload the picture. Replies pass through SaveUserToken and SaveUserServerId into
 * the DataManager, which holds the lasting state. The other routines can also be run on their own,
 * and inStartSequence_ keeps a token stored during the sequence from triggering a second server id
 * fetch. UseProcessServices has to come before any of them.
 */
#include "game/backend/Server/APIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/CheckConnection.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/ProcessServices.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

using platform::json::Json;
using platform::json::OrderedJson;

// Compact JSON; texts that are not valid UTF-8 (a typed name) are repaired
// rather than failing the request.
std::string Compact(const OrderedJson& body) {
  // The -1 keeps the text on one line without indentation, and false leaves non-ASCII letters as
  // UTF-8 instead of escaping them.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The text member `name` of a reply object (exact name, else any case), or "".
std::string TextMember(const Json& object, std::string_view name) {
  // A member of another type, such as the number 42, reads as "" too, so callers treat it like a
  // missing one.
  const Json* member = platform::json::FindMember(object, name);
  return member != nullptr && member->is_string() ? member->get<std::string>() : "";
}

}  // namespace

// Nested routines are made into a named local before they are awaited: this
// compiler mishandles temporaries holding callbacks inside a co_await
// expression (they may be released twice).

APIManager* APIManager::instance() {
  return engine::Registry::Get<APIManager>();
}

void APIManager::Awake() {
  // The first live component keeps the slot; a second one still works through its own pointer but
  // is not what instance() returns.
  if (engine::Registry::Get<APIManager>() == nullptr) engine::Registry::Set<APIManager>(this);
}

void APIManager::OnDestroy() {
  engine::Registry::ClearIf(this);
}

void APIManager::Start() {
  // The handle is kept in startSequence so that WaitForLogin can await this same run.
  StartCoroutine(startSequence, StartSequence());
}

void APIManager::UseProcessServices(const ProcessServices& services) {
  requests_ = services.requests;
  endpoints_ = services.endpoints;
  connection_ = services.connection;
  device_ = services.device;
}

// The request routines test this first and end without a request when a service is absent,
// reporting failure if they take a callback.
bool APIManager::HasServices() const {
  return requests_ != nullptr && endpoints_ != nullptr && connection_ != nullptr &&
         device_ != nullptr;
}

DataManager& APIManager::Data() {
  // Looked up on first use, since a routine may run before the start sequence has set the pointer.
  // The result is dereferenced unchecked, so callers need a live DataManager.
  if (dataManager == nullptr) dataManager = DataManager::Instance();
  return *dataManager;
}

std::string APIManager::VevivedivId() {
  IVevivedivManager* analytics = IVevivedivManager::Instance();
  return analytics != nullptr ? analytics->GetUserId() : "empty";
}

engine::Routine APIManager::StartSequence() {
  if (!HasServices() || DataManager::Instance() == nullptr) {
    engine::Log::Warning("APIManager: no backend services; the login is skipped");
    co_return;
  }
  dataManager = DataManager::Instance();
  userToken = dataManager->GetUserAuthToken();
  if (!endpoints_->HasServer()) {
    engine::Log::Info("No backend address is set: no login, the game plays offline.");
    co_return;
  }

  bool online = false;
  // The callback writes into this coroutine's own local, so the probe has to be awaited to its end
  // before online is read.
  engine::Routine probe = connection_->CheckInternetIE([&online](bool result) { online = result; });
  co_await probe;
  if (!online) {
    engine::Log::Info("No internet connection.");
    co_return;
  }

  // From here until the flag is cleared StoreToken leaves the server id to this sequence;
  // otherwise a guest login would start one fetch there and another would follow below.
  inStartSequence_ = true;
  if (userToken.empty()) {
    engine::Routine login = GuestAuthIE(nullptr);
    co_await login;
  }

  // Read only after the login, because storing a different token makes the store forget the
  // earlier id.
  const std::string serverId = dataManager->GetServerUserId();
  if (serverId.empty()) {
    // A fetched id is reported to analytics by SaveUserServerId, so only an id that was already
    // saved is reported here.
    co_await GetUserServerDataIE();
  } else {
    SendServerIdToVevivediv(serverId);
  }
  inStartSequence_ = false;

  // Started rather than awaited, so that the start sequence, and whoever waits for the login, does
  // not also wait for the push to be answered. This point is reached even when the guest login
  // failed.
  StartCoroutine(PushGameData(nullptr));
  UploadProfilePicture(nullptr);
}

engine::Routine APIManager::GuestAuthIE(std::function<void(bool)> onCompleted) {
  if (!HasServices()) {
    if (onCompleted) onCompleted(false);
    co_return;
  }
  const OrderedJson body = {{"deviceUniqueId", device_->DeviceUniqueIdentifier()},
                            {"vevivedivId", VevivedivId()},
                            {"clientAppVersion", device_->AppVersion()}};
  engine::Routine request = requests_->PostRequest(
      endpoints_->GuestAuth(), Compact(body),
      [this, onCompleted](const ServerReply& reply) {
        engine::Log::Info("Guest Auth Successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        // A successful request is not yet a login: a reply that does not parse or has no "token"
        // text still reports false.
        const bool stored = SaveUserToken(reply);
        if (onCompleted) onCompleted(stored);
      },
      [onCompleted](const std::string& message) {
        engine::Log::Warning("Guest Auth Failed: ", message);
        if (onCompleted) onCompleted(false);
      },
      false);
  co_await request;
}

void APIManager::SendGuestAuth() {
  StartCoroutine(GuestAuthIE(nullptr));
}

engine::Routine APIManager::RealUserAuthIE() {
  if (!HasServices()) co_return;
  const OrderedJson body = {{"deviceUniqueId", device_->DeviceUniqueIdentifier()}};
  const std::string url = endpoints_->RevalidateToken();
  engine::Routine request = requests_->PostRequest(
      url, Compact(body),
      [this, url](const ServerReply& reply) {
        engine::Log::Info("Real User Auth Successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply, url));
        if (!reply.Parsed()) {
          engine::Log::Warning("Failed to parse JSON response: ", reply.Error());
          return;
        }
        // Revalidation returns the new token as the text member "data", unlike the guest login's
        // "token", so SaveUserToken cannot be used here.
        const std::string token = TextMember(reply.Document(), "data");
        if (token.empty()) {
          engine::Log::Warning("Token not found in JSON response.");
          return;
        }
        StoreToken(token);
      },
      [](const std::string& message) { engine::Log::Warning("Real User Auth Failed: ", message); },
      false);
  co_await request;
}

// Runs the revalidation on this component, so it stops when the component does.
void APIManager::SendRealUserAuth() {
  StartCoroutine(RealUserAuthIE());
}

engine::Routine APIManager::GetUserServerDataIE() {
  if (!HasServices()) co_return;
  // A failed fetch is only logged. The saved id then stays empty, and the next start sequence asks
  // again.
  engine::Routine request = requests_->GetRequest(
      endpoints_->GetUserServerData(),
      [this](const ServerReply& reply) {
        engine::Log::Info("Get User Server Data Successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        SaveUserServerId(reply);
      },
      [](const std::string& message) {
        engine::Log::Warning("Get User Server Data Failed: ", message);
      },
      true);
  co_await request;
}

bool APIManager::SaveUserToken(const ServerReply& json) {
  if (!json.Parsed()) {
    engine::Log::Warning("Failed to parse JSON response: ", json.Error());
    return false;
  }
  const std::string token = TextMember(json.Document(), "token");
  if (token.empty()) {
    engine::Log::Warning("Token not found in JSON response.");
    return false;
  }
  // Reached only with a non-empty token, so a bad reply never overwrites the saved one.
  StoreToken(token);
  return true;
}

void APIManager::StoreToken(const std::string& token) {
  // Compared before the new token is saved; afterwards the two would always be equal and no fetch
  // would follow.
  const bool changed = Data().GetUserAuthToken() != token;
  // The store forgets the server user id of an earlier token itself.
  Data().SetUserAuthToken(token);
  // No fetch is needed for an unchanged token, during the start sequence, which fetches the id
  // itself, or while the store still holds an id.
  if (!changed || inStartSequence_ || !Data().GetServerUserId().empty()) return;
  if (isActiveAndEnabled()) StartCoroutine(serverData_, GetUserServerDataIE());
}

void APIManager::SaveUserServerId(const ServerReply& json) {
  if (!json.Parsed()) {
    engine::Log::Warning("Failed to parse JSON response: ", json.Error());
    return;
  }
  const Json* user = platform::json::FindMember(json.Document(), "user");
  // For {"user": {"_id": "a1"}} this gives "a1"; a missing "user" and an "_id" that is not a text
  // both end as "" and leave the saved id untouched.
  const std::string serverId = user != nullptr ? TextMember(*user, "_id") : "";
  if (serverId.empty()) {
    engine::Log::Warning("Server Id not found in JSON response.");
    return;
  }
  Data().SetServerUserId(serverId);
  SendServerIdToVevivediv(serverId);
}

void APIManager::SendServerIdToVevivediv(const std::string& serverId) {
  Vevivediv::SendCustomEvent("MarvidelServerId", {{"MarvidelServerId", serverId}});
}

OrderedJson APIManager::UserGameInfo() {
  DataManager& data = Data();
  // Hat is sent when there is no hub or the hub has no pawn controller yet, so "pawnIndex" is
  // present in each summary.
  int pawn = static_cast<int>(config::PawnType::Hat);
  if (gameManager != nullptr && gameManager->pawnController != nullptr)
    pawn = static_cast<int>(gameManager->pawnController->GetActivePawnType());
  return {{"Name", data.GetUserName()},
          {"avatarIndex", data.GetAvatarIndex()},
          {"netWorth", data.GetXP()},
          {"totalMoney", data.GetTotalMoney()},
          {"totalDice", data.GetTotalDice()},
          // The wallet's shield count ("CurrentShield").
          {"currentShields", data.GetCurrentShield()},
          {"cityLevel", data.GetCityLevel()},
          {"clientAppVersion", device_ != nullptr ? device_->AppVersion() : ""},
          {"pawnIndex", pawn}};
}

engine::Routine APIManager::PushGameData(std::function<void(bool)> onCompleted) {
  if (!HasServices()) {
    if (onCompleted) onCompleted(false);
    co_return;
  }
  // The summary is read when the routine runs, not when the reply arrives, so later changes wait
  // for the next push.
  const OrderedJson body = {{"userGameInfo", UserGameInfo()}};
  engine::Routine request = requests_->PostRequest(
      endpoints_->PushGameData(), Compact(body),
      [onCompleted](const std::string&) {
        if (onCompleted) onCompleted(true);
      },
      [onCompleted](const std::string&) {
        if (onCompleted) onCompleted(false);
      },
      true);
  co_await request;
}

engine::Routine APIManager::PullGameData(
    std::function<void(std::optional<std::vector<PullGameDataItem>>)> onCompleted) {
  if (!HasServices()) {
    if (onCompleted) onCompleted(std::nullopt);
    co_return;
  }
  engine::Routine request = requests_->GetRequest(
      endpoints_->PullGameData(),
      [onCompleted](const ServerReply& reply) {
        std::string error;
        // Success needs three things in turn: a reply that reads as the record, its succeed flag,
        // and data that is present. An empty list of events passes and is handed on as an empty
        // list, which callers can tell apart from the nothing given on failure.
        auto parsed = ReadReplyRecord<PullGameDataResponse>(reply, &error);
        if (!parsed) {
          engine::Log::Warning("Error parsing PullGameData response: ", error);
          if (onCompleted) onCompleted(std::nullopt);
          return;
        }
        if (!parsed->succeed || !parsed->data) {
          engine::Log::Warning("PullGameData response is not successful or data is null.");
          if (onCompleted) onCompleted(std::nullopt);
          return;
        }
        if (onCompleted) onCompleted(std::move(parsed->data));
      },
      [onCompleted](const std::string& message) {
        engine::Log::Warning("PullGameData failed: ", message);
        if (onCompleted) onCompleted(std::nullopt);
      },
      true);
  co_await request;
}

void APIManager::UploadProfilePicture(const engine::RgbaImage* texture) {
  if (!HasServices()) return;
  DataManager& data = Data();
  // An index of zero or more is a picture chosen by number, so there is nothing to upload; a
  // negative one means the player's own picture.
  if (data.GetAvatarIndex() >= 0) return;
  // Once an upload has succeeded, only session counts divisible by 5 repeat it: session 7 leaves 2
  // and is skipped, session 10 leaves 0 and uploads. Until then each call tries.
  if (data.GetProfileUploaded() == 1 && data.GetTotalSessionCount() % 5 != 0) return;
  std::optional<std::string> bytes =
      texture != nullptr ? engine::EncodePng(*texture)
                         : data.LoadProfilePictureBytes(DataManager::TempProfile::None);
  // Covers both sources: a texture that could not be encoded and a saved picture that is missing
  // or empty.
  if (!bytes || bytes->empty()) {
    engine::Log::Info("No profile picture data to upload.");
    return;
  }
  StartCoroutine(upload_, requests_->UploadTexture(
                              endpoints_->UploadAvatar(), std::move(*bytes),
                              [this](const ServerReply& reply) {
                                engine::Log::Info("Upload Profile Picture Successful: ",
                                                  ServerRequestHandler::ParsedReplyForLog(reply));
                                // Set on success alone, so a failed first upload is tried again at
                                // the next call whatever the session count.
                                Data().SetProfileUploaded(1);
                              },
                              [](const std::string& message) {
                                engine::Log::Warning("Upload profile failed with error: ", message);
                              },
                              "Avatar.png", true));
}

engine::Routine APIManager::WaitForLogin(APIManager* api) {
  co_await engine::NextFrame();
  // Looked up after the frame has passed, so a component that woke during it is found. An api
  // given by the caller must outlive that frame.
  if (api == nullptr) api = instance();
  if (api == nullptr) co_return;
  // Read after the frame as well, because the handle is filled only when the component's Start
  // runs.
  engine::RoutineHandle login = api->startSequence;
  co_await login;
}

}  // namespace game
