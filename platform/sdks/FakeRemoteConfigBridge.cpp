/*
 * Plays scripted answers: Initialize and Fetch each take one from their own queue and turn it into
 * a waiting message, which goes out only through DeliverPending. The list behind GetRemoteConfigs
 * changes during Fetch, before its success message is delivered.
 */
#include "platform/sdks/FakeRemoteConfigBridge.h"

#include <stdexcept>

namespace rv {

FakeRemoteConfigAnswer FakeRemoteConfigBridge::Next(std::deque<FakeRemoteConfigAnswer>& script) {
  if (script.empty()) return FakeRemoteConfigAnswer::Never();
  FakeRemoteConfigAnswer answer = std::move(script.front());
  script.pop_front();
  return answer;
}

void FakeRemoteConfigBridge::Initialize(int minimumFetchIntervalSeconds) {
  ++initializeCalls_;
  lastInterval_ = minimumFetchIntervalSeconds;
  const FakeRemoteConfigAnswer answer = Next(initializeScript_);
  if (answer.kind == FakeRemoteConfigAnswer::Kind::Never) return;
  // Every kind other than Fail and Never counts as a successful start.
  Queue(answer.kind == FakeRemoteConfigAnswer::Kind::Fail ? kOnInitializeFailed
                                                          : kOnInitializeSucceeded);
}

void FakeRemoteConfigBridge::Fetch() {
  ++fetchCalls_;
  FakeRemoteConfigAnswer answer = Next(fetchScript_);
  switch (answer.kind) {
    case FakeRemoteConfigAnswer::Kind::Succeed:
    case FakeRemoteConfigAnswer::Kind::SucceedWithList:
      // A plain Succeed carries an empty list, so it clears the earlier one. The JSON, Fail and
      // Never answers leave the list and the throw flag unchanged.
      currentList_ = std::move(answer.list);
      listReadThrows_ = answer.listReadThrows;
      Queue(kOnFetchSucceeded);
      break;
    case FakeRemoteConfigAnswer::Kind::SucceedWithJson:
      Queue(kConfigJsonReceiver, std::move(answer.json));
      break;
    case FakeRemoteConfigAnswer::Kind::Fail:
      Queue(kOnFetchFailed);
      break;
    case FakeRemoteConfigAnswer::Kind::Never:
      break;
  }
}

std::vector<RemoteConfigEntry> FakeRemoteConfigBridge::GetRemoteConfigs() {
  if (listReadThrows_) throw std::runtime_error("the native list could not be read");
  return currentList_;
}

void FakeRemoteConfigBridge::DeliverPending() {
  std::deque<NativeMessage> delivering;
  // Swapping first lets a receiver call Fetch during delivery: its answer goes into the emptied
  // pending_ and does not disturb this loop.
  delivering.swap(pending_);
  for (const NativeMessage& message : delivering) NativeMessages::Send(message);
}

void FakeRemoteConfigBridge::Queue(const char* method, std::string argument) {
  pending_.push_back({kReceiverObject, method, std::move(argument)});
}

}  // namespace rv
