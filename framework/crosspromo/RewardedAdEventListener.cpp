/*
 * Moves each plug-in event from the calling thread to RewardedController::HandleRewardedEvent on
 * the main thread; the three strings are captured by value because the queued call may run after
 * the caller's references have ended.
 */
#include "framework/crosspromo/RewardedAdEventListener.h"

#include "framework/crosspromo/RewardedController.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Console.h"

namespace Halvora::CrossPromo {

void RewardedAdEventListener::OnAdEventReceived(const std::string& adId, const std::string& eventId,
                                                const std::string& data) {
  rv::Console::Info("ENTER callback OnAndroidAdEventReceived: " + adId + " " + eventId + " " +
                    data);
  Utility::ThreadUtility::ExecuteOnMainThread(
      [adId, eventId, data] { RewardedController::HandleRewardedEvent(adId, eventId, data); });
}

}  // namespace Halvora::CrossPromo
