/*
 * Stores the received identifier in static state, so it outlives the component that received it.
 */
#include "sdk/FirebaseManager.h"

#include "platform/sdks/IAnalyticsBridge.h"

namespace sdk {

FirebaseManager::FirebaseManager() {
  RegisterMessage(rv::IAnalyticsBridge::kAppInstanceIdMethod,
                  [](const rv::MessageArg& id) { appInstanceId = id; });
}

}  // namespace sdk
