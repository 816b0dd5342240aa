// The remote-configuration JSON reader on arbitrary bytes: it must never crash, and it answers
// either values or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/RemoteConfigJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sdk::RemoteConfigJsonResult result = sdk::RemoteConfigJson::Read(text);
  if (result.values.has_value() == !result.error.empty()) std::abort();
  return 0;
}
