#pragma once
// A system library opened when first needed rather than when the program
// starts, and the functions it offers found by name. Opening a library also
// opens what it depends on, and its handle finds their functions too.
//
//   engine::SharedLibrary lib({"libcurl.so.4"});
//   decltype(&curl_easy_init) easyInit = nullptr;
//   lib.Find(easyInit, "curl_easy_init");
//   if (!lib.error().empty()) ...   // not installed, or a function missing

#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // The first of `names` (file names the system's loader looks up) that opens.
  explicit SharedLibrary(std::initializer_list<const char*> names);
  // The library stays loaded for the process: what it started may still run.
  ~SharedLibrary() = default;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool opened() const { return handle_ != nullptr; }
  // Why the library or one of its functions is missing; empty when all is there.
  const std::string& error() const { return error_; }

  // Sets `function` to the library's `name`, or to null with the error noted.
  template <typename Function>
  void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(Symbol(name));
  }

 private:
  void* Symbol(const char* name);

  void* handle_ = nullptr;
  std::string name_;
  std::string error_;
};

}  // namespace engine
