#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/privacy/ConsentType.h"

namespace Halvora::Privacy {

// What a consent view (or an ask) answered: either the (type, status) pairs, or an error text.
class ConsentViewResult {
 public:
  static ConsentViewResult FromList(std::vector<ConsentTypeStatus> statuses);
  static ConsentViewResult FromError(std::string error);

  // None when the view succeeded.
  const std::optional<std::string>& Error() const { return error_; }
  // None when there is an error.
  const std::optional<std::vector<ConsentTypeStatus>>& ConsentsStatuses() const {
    return statuses_;
  }
  bool HasError() const { return error_.has_value(); }

 private:
  ConsentViewResult() = default;

  std::optional<std::string> error_;
  std::optional<std::vector<ConsentTypeStatus>> statuses_;
};

}  // namespace Halvora::Privacy
