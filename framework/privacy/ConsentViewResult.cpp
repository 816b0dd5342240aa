/*
 * Each factory fills one of the two optionals, so an empty list still counts as success and an
 * empty text as an error.
 */
#include "framework/privacy/ConsentViewResult.h"

#include <utility>

namespace Halvora::Privacy {

ConsentViewResult ConsentViewResult::FromList(std::vector<ConsentTypeStatus> statuses) {
  ConsentViewResult result;
  result.statuses_ = std::move(statuses);
  return result;
}

ConsentViewResult ConsentViewResult::FromError(std::string error) {
  ConsentViewResult result;
  result.error_ = std::move(error);
  return result;
}

}  // namespace Halvora::Privacy
