#pragma once
// The endpoints of the local backend. Each feature adds its routes to the table
// (method, path pattern, handler); the server serves whatever the table holds.
// Path patterns are regular expressions over the path, e.g. "/v0/friends/(\w+)".

#include <httplib.h>

#include <functional>
#include <string>
#include <vector>

namespace localbackend {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

struct Route {
  std::string method;
  std::string pattern;
  Handler handler;
  std::string feature;  // which feature added it (for listings and clashes)
};

class RouteTable {
 public:
  void Get(std::string pattern, Handler handler) {
    Add("GET", std::move(pattern), std::move(handler));
  }
  void Post(std::string pattern, Handler handler) {
    Add("POST", std::move(pattern), std::move(handler));
  }
  void Put(std::string pattern, Handler handler) {
    Add("PUT", std::move(pattern), std::move(handler));
  }
  void Delete(std::string pattern, Handler handler) {
    Add("DELETE", std::move(pattern), std::move(handler));
  }
  // The feature whose routes are being added (set by the server).
  void SetFeature(std::string name) { feature_ = std::move(name); }

  const std::vector<Route>& Routes() const { return routes_; }
  // Method and pattern pairs added twice, as "METHOD pattern (feature, feature)".
  std::vector<std::string> Clashes() const;

 private:
  void Add(std::string method, std::string pattern, Handler handler);
  std::vector<Route> routes_;
  std::string feature_;
};

}  // namespace localbackend
