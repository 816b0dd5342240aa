// The SDK's local configuration reader on arbitrary bytes: it must never crash, and it answers
// either values or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/PropertyListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sdk::PropertyListResult result = sdk::PropertyListReader::Read(text);
  if (result.values.has_value() == !result.error.empty()) std::abort();
  return 0;
}
