#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Halvora::Privacy {

// The part of the framework's localisation service the privacy popup uses, found through
// Core::GetService<ILocalizationService>() when a localisation module is installed. Main thread.
class ILocalizationService {
 public:
  virtual ~ILocalizationService() = default;
  // The text for `key` in the current language; none when the key is not known.
  virtual std::optional<std::string> Localize(std::string_view key) const = 0;
};

}  // namespace Halvora::Privacy
