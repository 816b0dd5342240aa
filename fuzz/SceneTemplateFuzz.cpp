// The scene and template compiler on arbitrary bytes, with every content type of the game
// registered: it must never crash, and it answers either a compiled file or one error line that
// names the file. Templates a file names are read from the shipped content folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ContentTypes.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"

namespace {

rv::ContentLibrary& Library() {
  static rv::TypeRegistry registry;
  static rv::ContentLibrary library = [] {
    app::RegisterContentTypes(registry);
    return rv::ContentLibrary(RV_FUZZ_CONTENT_DIR, registry);
  }();
  return library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = Library().Parse(text, "fuzz.json");
  if (result.ok() == (result.value == nullptr)) std::abort();
  if (!result.ok()) {
    if (result.error.find('\n') != std::string::npos) std::abort();
    if (!result.error.starts_with("fuzz.json")) std::abort();
  }
  return 0;
}
