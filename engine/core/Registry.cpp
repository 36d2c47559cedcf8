/*
 * Logs a refused registration under the type's demangled name, falling back to the raw type_info
 * name when demangling fails; the malloc'd buffer is released with std::free.
 */
#include "engine/core/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

void Registry::LogRefused(std::type_index type, const char* what) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  Log::Error("registry: refused to register ", what, " for ",
             status == 0 && readable ? readable.get() : type.name(), "; the registered one stays");
}

}  // namespace engine
