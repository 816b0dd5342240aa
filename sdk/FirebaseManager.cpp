/*
 * Stores the received identifier per world instead of in the component, so the static getter works
 * without an instance and a new world starts with none. A later message replaces the earlier
 * identifier.
 */
#include "sdk/FirebaseManager.h"

#include "platform/engine/WorldLocal.h"
#include "platform/sdks/IAnalyticsBridge.h"

namespace sdk {
namespace {

struct ReceivedAppInstanceId {
  std::optional<std::string> id;
};

std::optional<std::string>& Received() {
  return rv::WorldLocal<ReceivedAppInstanceId>::Current().id;
}

}  // namespace

FirebaseManager::FirebaseManager() {
  RegisterMessage(rv::IAnalyticsBridge::kAppInstanceIdMethod,
                  [](const rv::MessageArg& id) { Received() = id; });
}

std::optional<std::string> FirebaseManager::AppInstanceId() { return Received(); }

}  // namespace sdk
