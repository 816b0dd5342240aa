#pragma once

#include <map>
#include <stdexcept>
#include <vector>

#include "framework/privacy/IConsentService.h"

namespace sdk::test {

// A consent service whose statuses the test sets; every change is raised like a stored change.
// Questions are recorded and stay open until the test answers them (or throw when asked to).
class ScriptedConsentService final : public Halvora::Privacy::IConsentService {
 public:
  using ConsentStatus = Halvora::Privacy::ConsentStatus;
  using ConsentType = Halvora::Privacy::ConsentType;
  using ConsentViewResult = Halvora::Privacy::ConsentViewResult;

  rv::Subscription SubscribeConsentStatusChanged(
      std::function<void(ConsentType, ConsentStatus)> handler) override {
    return changed_.Subscribe(std::move(handler));
  }
  ConsentStatus GetConsentStatus(ConsentType type) override {
    return statuses.count(type) ? statuses.at(type) : ConsentStatus::Unknown;
  }
  void SetConsentStatus(ConsentType mask, ConsentStatus status) override {
    statuses[mask] = status;
  }
  Halvora::Utility::Task<ConsentViewResult> AskForConsentAsync(ConsentType mask) override {
    asked.push_back(mask);
    if (throwOnAsk) throw std::runtime_error("the view cannot be shown");
    questions.emplace_back();
    return questions.back().GetTask();
  }
  Halvora::Utility::Task<ConsentViewResult> OpenConsentManagementAsync() override {
    return Halvora::Utility::Task<ConsentViewResult>::FromResult(ConsentViewResult::FromList({}));
  }

  // Stores the status and raises the change.
  void Change(ConsentType type, ConsentStatus status) {
    statuses[type] = status;
    changed_.Raise(type, status);
  }
  void AnswerAll() {
    for (auto& question : questions) question.TrySetResult(ConsentViewResult::FromList({}));
  }
  std::size_t subscriberCount() const { return changed_.subscriberCount(); }

  std::map<ConsentType, ConsentStatus> statuses;
  std::vector<ConsentType> asked;
  bool throwOnAsk = false;
  std::vector<Halvora::Utility::TaskCompletionSource<ConsentViewResult>> questions;

 private:
  rv::Event<ConsentType, ConsentStatus> changed_;
};

}  // namespace sdk::test
