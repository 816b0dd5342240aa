// Feeds arbitrary bytes to the cache-record reader: it must never crash or throw, and whatever it
// accepts must write back to a record it reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/assets/AssetMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = Halvora::Assets::AssetMetadata::Parse(text);
  if (!record) return 0;
  if (!Halvora::Assets::AssetMetadata::IsSafeExtension(record->fileExtension)) std::abort();
  const auto again = Halvora::Assets::AssetMetadata::Parse(record->ToJson());
  if (!again || again->fileVersion != record->fileVersion ||
      again->fileExtension != record->fileExtension) {
    std::abort();
  }
  return 0;
}
