#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/sdks/IRemoteConfigBridge.h"
#include "platform/sdks/NativeMessages.h"

namespace rv {

// How the fake bridge answers one call.
struct FakeRemoteConfigAnswer {
  enum class Kind { Succeed, SucceedWithList, SucceedWithJson, Fail, Never };
  Kind kind = Kind::Never;
  std::vector<RemoteConfigEntry> list;  // SucceedWithList
  std::string json;                     // SucceedWithJson
  bool listReadThrows = false;          // SucceedWithList: GetRemoteConfigs throws

  static FakeRemoteConfigAnswer Succeed() { return {Kind::Succeed, {}, {}, false}; }
  static FakeRemoteConfigAnswer List(std::vector<RemoteConfigEntry> entries) {
    return {Kind::SucceedWithList, std::move(entries), {}, false};
  }
  static FakeRemoteConfigAnswer Json(std::string text) {
    return {Kind::SucceedWithJson, {}, std::move(text), false};
  }
  static FakeRemoteConfigAnswer Fail() { return {Kind::Fail, {}, {}, false}; }
  static FakeRemoteConfigAnswer Never() { return {}; }
};

// A scripted remote-configuration bridge for tests. Each call takes the next scripted answer
// (Never when the script is empty) and queues its message; DeliverPending sends the queued
// messages, so answers come exactly when the test says. Main thread only.
class FakeRemoteConfigBridge final : public IRemoteConfigBridge {
 public:
  void ScriptInitialize(FakeRemoteConfigAnswer answer) {
    initializeScript_.push_back(std::move(answer));
  }
  void ScriptFetch(FakeRemoteConfigAnswer answer) { fetchScript_.push_back(std::move(answer)); }

  void Initialize(int minimumFetchIntervalSeconds) override;
  void Fetch() override;
  std::vector<RemoteConfigEntry> GetRemoteConfigs() override;

  // Sends the queued messages in order; answers queued meanwhile wait for the next call.
  void DeliverPending();

  int initializeCalls() const { return initializeCalls_; }
  int fetchCalls() const { return fetchCalls_; }
  int lastMinimumFetchInterval() const { return lastInterval_; }

 private:
  static FakeRemoteConfigAnswer Next(std::deque<FakeRemoteConfigAnswer>& script);
  void Queue(const char* method, std::string argument = {});

  std::deque<FakeRemoteConfigAnswer> initializeScript_;
  std::deque<FakeRemoteConfigAnswer> fetchScript_;
  std::deque<NativeMessage> pending_;
  std::vector<RemoteConfigEntry> currentList_;
  bool listReadThrows_ = false;
  int initializeCalls_ = 0;
  int fetchCalls_ = 0;
  int lastInterval_ = 0;
};

}  // namespace rv
