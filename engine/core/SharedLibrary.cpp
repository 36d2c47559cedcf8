#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // Local: the library's names do not join the program's, which links none of them.
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
      name_ = name;
      error_.clear();  // an earlier name that did not open is no fault
      return;
    }
    if (error_.empty()) {
      const char* why = dlerror();
      error_ = std::string(name) + " cannot be loaded: " + (why ? why : "?");
    }
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol && error_.empty()) error_ = name_ + " lacks " + name;
  return symbol;
}

}  // namespace engine
