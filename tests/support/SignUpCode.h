#pragma once
// The local backend "sends" a sign-up code by writing it to its log; tests
// read it from there, as a player on the desktop does.

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace testsupport {

// Keeps the log from its making to its end, for the codes written meanwhile.
// An engine fixture resets the log's sinks in its SetUp: make it after that.
class SignUpCodeLog {
 public:
  SignUpCodeLog() : sink_(std::make_shared<engine::RingSink>(4000)) { engine::Log::AddSink(sink_); }
  ~SignUpCodeLog() { engine::Log::RemoveSink(sink_); }
  SignUpCodeLog(const SignUpCodeLog&) = delete;
  SignUpCodeLog& operator=(const SignUpCodeLog&) = delete;

  // The last code written for `phone`; "" when none was.
  std::string CodeFor(const std::string& phone) const {
    const std::string prefix = "sign-up code for " + phone + ": ";
    std::string code;
    for (const auto& record : sink_->Records()) {
      const auto at = record.message.find(prefix);
      if (at != std::string::npos) code = record.message.substr(at + prefix.size(), 4);
    }
    return code;
  }
  int CodesSent(const std::string& phone) const {
    int count = 0;
    for (const auto& record : sink_->Records())
      if (record.message.find("sign-up code for " + phone + ": ") != std::string::npos) ++count;
    return count;
  }

 private:
  std::shared_ptr<engine::RingSink> sink_;
};

}  // namespace testsupport
