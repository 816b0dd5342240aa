// The cross-promotion catalogue reader on arbitrary bytes: it must never crash, and it answers
// either entries or a CatalogueError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/crosspromo/CatalogueReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto result =
        Halvora::CrossPromo::CatalogueReader::Read(text, "https://cdn.example/catalogue/list.json");
    for (const auto& [unit, entries] : result.waterfalls) {
      if (static_cast<int>(unit) < 0 || static_cast<int>(unit) > 3) std::abort();
      for (const auto& entry : entries)
        (void)Halvora::CrossPromo::CatalogueReader::Resolve("https://a/", entry.hostAssetUrl);
    }
    if (result.skippedEntries < 0) std::abort();
  } catch (const Halvora::CrossPromo::CatalogueError&) {
  }
  return 0;
}
