#pragma once

#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "framework/privacy/ConsentStatusController.h"
#include "framework/privacy/ConsentViewInfo.h"
#include "framework/privacy/ConsentViewResult.h"
#include "framework/privacy/IConsentView.h"
#include "platform/engine/Event.h"

namespace Halvora::Privacy {

// One ask of the consent service (or one opening of its consent-management view): waits for the
// status stores, takes a snapshot of every status, shows the views one after another and, when
// none of them failed, stores the answers that differ from the snapshot, raising one change
// event for each status that really changed, and starts one save.
//
// Ownership: the ConsentService keeps its operations (and through them the views being shown)
// until they have finished; the continuations hold an operation weakly, so one dropped with its
// service just stops. Main thread only.
class ConsentAskOperation : public std::enable_shared_from_this<ConsentAskOperation> {
 public:
  enum class Kind {
    Ask,         // AskForConsentAsync: the given views, each checked and shown with its types
    Management,  // OpenConsentManagementAsync: one view, shown with every single type
  };

  // `views` in the order they are shown. `changed` is raised for every stored change and must
  // outlive the operation.
  ConsentAskOperation(Kind kind, std::shared_ptr<ConsentStatusController> controller,
                      std::vector<ConsentViewInfo> views, ConsentType requested,
                      rv::Event<ConsentType, ConsentStatus>& changed);

  void Start();
  Utility::Task<ConsentViewResult> Result() const { return result_.GetTask(); }
  bool IsFinished() const { return result_.IsCompleted(); }

 private:
  template <class Step>
  void Guarded(Step step);
  template <class Step>
  void ContinueWhenDone(const Utility::Task<Step>& task,
                        void (ConsentAskOperation::*next)(const Utility::Task<Step>&));

  void OnStoresReady(const Utility::Task<void>& ready);
  void ShowNextView();
  void OnViewAnswered(const Utility::Task<ConsentViewResult>& answer);
  std::vector<ConsentTypeStatus> CurrentStatuses(ConsentType types) const;
  void LogViewAnswer(const ConsentViewInfo& info, const ConsentViewResult& result) const;
  void ApplyConsentStatusChange();

  Kind kind_;
  std::shared_ptr<ConsentStatusController> controller_;
  std::vector<ConsentViewInfo> views_;
  ConsentType requested_;
  rv::Event<ConsentType, ConsentStatus>& changed_;
  std::array<ConsentStatus, 5> snapshot_{};  // by position in kSingleConsentTypes
  std::vector<ConsentTypeStatus> collected_;
  std::size_t nextView_ = 0;
  // Views stay alive until the operation goes: a view may still be on the stack when it answers.
  std::vector<std::unique_ptr<IConsentView>> shownViews_;
  Utility::TaskCompletionSource<ConsentViewResult> result_;
};

}  // namespace Halvora::Privacy
