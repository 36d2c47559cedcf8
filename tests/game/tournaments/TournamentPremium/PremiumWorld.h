#pragma once
// The whole game next to the local backend, as TournamentWorld, with a relay
// in front of the backend that counts the requests by path, keeps the bodies
// of the crown submissions in order, and can fail requests (a server error,
// or the whole relay down so the internet probe fails too) or answer a path
// itself. The player is signed up and in the fourth city unless a test says
// otherwise.

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/ui/Button.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumIcon.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "tests/game/tournaments/TournamentWorld.h"

namespace premiumtest {

inline constexpr const char* kShopPath = "/v0/shop/tournament-reward";
inline constexpr const char* kChestPath = "/v0/events/community-chest/tournament-reward";
inline constexpr const char* kContestPath = "/v0/tournaments/premium";

class Relay {
 public:
  explicit Relay(int backendPort) : backendPort_(backendPort) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Relay() {
    server_.stop();
    thread_.join();
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  int Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }
  std::vector<nlohmann::json> Posts(const std::string& path) {
    std::lock_guard lock(mutex_);
    return posts_[path];
  }
  // The next `n` requests to `path` get `status` with `body` (by default a
  // server error with an empty body) instead of reaching the backend.
  void FailNext(const std::string& path, int n, int status = 503, std::string body = "") {
    std::lock_guard lock(mutex_);
    failNext_[path] = n;
    failWith_[path] = {status, std::move(body)};
  }
  // After `n` more requests to `path` everything fails (the network is gone).
  void GoDownAfter(const std::string& path, int n) {
    std::lock_guard lock(mutex_);
    downAt_ = path;
    downAfter_ = n;
  }
  void SetDown(bool down) {
    std::lock_guard lock(mutex_);
    down_ = down;
    downAt_.clear();
  }
  // Requests to `path` get `body` (200) instead of the backend's reply.
  void Answer(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(body);
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::string answer;
    {
      std::lock_guard lock(mutex_);
      ++counts_[req.path];
      if (!downAt_.empty() && req.path == downAt_ && downAfter_-- <= 0) down_ = true;
      if (down_) {
        res.status = 503;
        return;
      }
      if (failNext_[req.path] > 0) {
        --failNext_[req.path];
        const auto& [status, body] = failWith_[req.path];
        res.status = status;
        if (!body.empty()) res.set_content(body, "application/json");
        return;
      }
      if (auto found = answers_.find(req.path); found != answers_.end()) answer = found->second;
      if (req.method == "POST")
        posts_[req.path].push_back(nlohmann::json::parse(req.body, nullptr, false));
    }
    httplib::Client backend("127.0.0.1", backendPort_);
    httplib::Headers headers;
    if (req.has_header("Authorization"))
      headers.emplace("Authorization", req.get_header_value("Authorization"));
    const std::string target = req.target.empty() ? req.path : req.target;
    httplib::Result reply = req.method == "POST"
                                ? backend.Post(target, headers, req.body, "application/json")
                                : backend.Get(target, headers);
    if (!reply) {
      res.status = 502;
      return;
    }
    // An answered path still reaches the backend, which keeps what it learns.
    res.status = answer.empty() ? reply->status : 200;
    res.set_content(answer.empty() ? reply->body : answer, "application/json");
  }

  int backendPort_ = 0;
  int port_ = 0;
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::vector<nlohmann::json>> posts_;
  std::map<std::string, int> failNext_;
  std::map<std::string, std::pair<int, std::string>> failWith_;
  std::map<std::string, std::string> answers_;
  std::string downAt_;
  int downAfter_ = 0;
  bool down_ = false;
};

class PremiumWorld : public tournamenttest::TournamentWorld {
 protected:
  void TearDown() override {
    process_.reset();
    relay_.reset();
    TournamentWorld::TearDown();
  }
  // The backend with the relay in front of it.
  void StartServers() {
    StartBackend();
    relay_ = std::make_unique<Relay>(backend_->Server().Port());
    serverUrl_ = relay_->BaseUrl();
  }
  // A player of `city` (3: the fourth city), signed up when `phone`.
  static std::function<void(platform::PlayerPrefs&)> Player(int city = 3, bool phone = true) {
    return [city, phone](platform::PlayerPrefs& prefs) {
      prefs.SetInt("CityLevel", city);
      prefs.SetString("UserPhoneNumber", phone ? "09120000000" : "");
    };
  }
  // Starts the game, logs in and lets the contest's start check finish.
  void BootPlayer(int city = 3, bool phone = true, bool online = true) {
    Boot(Player(city, phone), online);
    ASSERT_TRUE(!online || AwaitLogin());
    ASSERT_TRUE(AwaitReal([] { return !game::TournamentPremiumTimeManager::IsFetching(); }));
    ASSERT_TRUE(AwaitQuiet());
  }

  game::TournamentPremiumController& premium() {
    return *dynamic_cast<game::TournamentPremiumController*>(hub()->tournamentPremiumController);
  }
  game::TournamentPremiumJsonData& pdoc() { return *premium()._model->DataJson; }
  game::TournamentPremiumIcon& icon() { return *premium()._viewIcon; }
  game::NoticeManager& notice() { return *game::UiManager::instance()->noticeManager(); }
  bool NoticeShows(const std::string& text) {
    return notice().IsShown() && notice().DescriptionText &&
           notice().DescriptionText->text().find(text) != std::string::npos;
  }
  // Until a notice with `text` shows, dismissing any other notice on the way.
  bool AwaitNotice(const std::string& text, double seconds = 30) {
    return AwaitReal(
        [&] {
          if (NoticeShows(text)) return true;
          if (notice().IsShown()) notice().ButtonOk->onClick.Invoke();
          return false;
        },
        seconds);
  }
  // The relay announces the backend's running contest (`id`) as ending
  // `seconds` after the game's now.
  void ContestEndsIn(const std::string& id, double seconds) {
    const engine::DateTime now = engine().clock().UtcNow();
    relay_->Answer(kContestPath,
                   nlohmann::json{{"succeed", true},
                                  {"data",
                                   {{"tournament",
                                     {{"_id", id},
                                      {"startAt", now.AddDays(-1).ToRoundTripString()},
                                      {"endAt", now.AddSeconds(seconds).ToRoundTripString()}}},
                                    {"serverTime", now.ToRoundTripString()}}}}
                       .dump());
  }
  // Sends the queue; the run's result.
  bool SendAll() {
    bool done = false, result = false;
    premium().SendAllPendingCrownTokens([&](bool r) {
      done = true;
      result = r;
    });
    EXPECT_TRUE(AwaitReal([&] { return done; }, 30));
    return result;
  }
  // The earnings queued for `price` under the stored contest.
  int Queued(int price) {
    for (const auto& entry : pdoc().PendingTokens)
      if (entry.type == game::TournamentPremiumFeatureToken::Purchase &&
          entry.tournamentId == pdoc().TournamentId)
        if (auto it = entry.pendingItemsCount.find(price); it != entry.pendingItemsCount.end())
          return it->second;
    return 0;
  }
  // The player's crowns in the stored contest, as the backend counts them.
  int BackendCrowns() {
    httplib::Client client("127.0.0.1", backend_->Server().Port());
    httplib::Headers auth = {{"Authorization", "Bearer " + data().GetUserAuthToken()}};
    auto reply = client.Get("/v0/leaderboards/premium/rank/" + pdoc().TournamentId, auth);
    if (!reply || reply->status != 200) return -1;
    return nlohmann::json::parse(reply->body)["data"]["tokenAmount"].get<int>();
  }

  std::unique_ptr<Relay> relay_;
};

}  // namespace premiumtest
