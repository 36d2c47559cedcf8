#pragma once
// The gameplay scene's backend account component. When the scene starts it
// makes sure the device holds a bearer token (a guest login when none is
// saved) and knows the player's server user id, then pushes the profile
// summary and uploads the player's own picture. The friends feature and the
// profile panel push and pull through it, and the request pipeline asks it for
// the process's one re-login.
//
// The start sequence runs beside the hub's own start and nothing waits for
// it; the routines it starts belong to this component and stop with it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/scene/Component.h"
#include "game/backend/Server/LoginRecords.h"
#include "game/backend/Server/ServerReply.h"

namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class CheckConnection;
class DataManager;
class GameManager;
class ServerRequestHandler;
struct ProcessServices;

class APIManager : public engine::Component {
 public:
  // The live component, or nothing. Set when a component wakes, unless a live
  // one is already set.
  static APIManager* instance();

  // Taken when the start sequence runs.
  DataManager* dataManager = nullptr;
  // The token as saved when the start sequence ran; only decides whether it
  // logs in as a guest.
  std::string userToken;
  // The hub whose pawn inventory the profile summary reads (may be absent).
  GameManager* gameManager = nullptr;

  // The process's backend services (the build entry hands them over).
  void UseProcessServices(const ProcessServices& services);

  // True when a token arrived and was stored.
  engine::Routine GuestAuthIE(std::function<void(bool)> onCompleted);
  // GuestAuthIE on this component, without a callback (the re-login).
  void SendGuestAuth();
  // Token revalidation for a phone-verified player: nothing is reported.
  engine::Routine RealUserAuthIE();
  void SendRealUserAuth();
  // Fetches and stores the server user id.
  engine::Routine GetUserServerDataIE();
  // True when the backend accepted the profile summary.
  engine::Routine PushGameData(std::function<void(bool)> onCompleted);
  // The pending friend events, or nothing on any failure; called exactly once.
  engine::Routine PullGameData(
      std::function<void(std::optional<std::vector<PullGameDataItem>>)> onCompleted);
  // Uploads the player's own picture (`texture`, else the saved one) when the
  // player shows one: on the first chance, then on every fifth app start.
  void UploadProfilePicture(const engine::RgbaImage* texture);

  // Stores the reply's top-level "token"; false when there is none.
  bool SaveUserToken(const ServerReply& json);
  // Stores the reply's "user"."_id".
  void SaveUserServerId(const ServerReply& json);
  // The analytics event "MarvidelServerId".
  void SendServerIdToVevivediv(const std::string& serverId);

  // The profile summary sent by PushGameData.
  platform::json::OrderedJson UserGameInfo();

  // The start sequence while it runs (others may await it).
  engine::RoutineHandle startSequence;
  // Waits one frame (so a scene's login has begun) and then for the login of
  // `api` (the live one when none is given) while it runs: requests that need
  // the token go out after it.
  static engine::Routine WaitForLogin(APIManager* api = nullptr);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSequence();
  // Stores a new token; a token that differs from the saved one belongs to
  // another login, so the server user id is fetched again.
  void StoreToken(const std::string& token);
  // The analytics SDK's user id, or "empty" without its component.
  static std::string VevivedivId();
  bool HasServices() const;
  DataManager& Data();

  ServerRequestHandler* requests_ = nullptr;
  const ApiEndpoints* endpoints_ = nullptr;
  CheckConnection* connection_ = nullptr;
  platform::DeviceInfo* device_ = nullptr;
  bool inStartSequence_ = false;
  engine::RoutineHandle upload_;
  engine::RoutineHandle serverData_;
};

}  // namespace game
