/*
 * Runs one ask as a chain of task continuations that ends by completing result_. Start waits for
 * the stores, OnStoresReady fills snapshot_, then ShowNextView and OnViewAnswered alternate, with
 * nextView_ marking the position and collected_ gathering answers. When the views run out, the
 * differences are stored and the result is set. An error or exception while views are still being
 * shown ends the chain with nothing stored. The object must be owned by a shared_ptr before Start,
 * because the continuations depend on weak_from_this.
 */
#include "framework/privacy/ConsentAskOperation.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/core/ImplementationRegistry.h"
#include "framework/logging/Log.h"

namespace Halvora::Privacy {
namespace {

// Gives the slot of a type in snapshot_. A value that is not in kSingleConsentTypes yields the
// list's size, which is past its last element, so callers must check with IsSingleConsentType
// first.
std::size_t SingleIndex(ConsentType type) {
  const auto found = std::find(kSingleConsentTypes.begin(), kSingleConsentTypes.end(), type);
  return static_cast<std::size_t>(found - kSingleConsentTypes.begin());
}

}  // namespace

ConsentAskOperation::ConsentAskOperation(Kind kind,
                                         std::shared_ptr<ConsentStatusController> controller,
                                         std::vector<ConsentViewInfo> views, ConsentType requested,
                                         rv::Event<ConsentType, ConsentStatus>& changed)
    : kind_(kind),
      controller_(std::move(controller)),
      views_(std::move(views)),
      requested_(requested),
      changed_(changed) {}

// An exception from a step becomes the operation's failed result; otherwise the task handed to the
// caller would never complete.
template <class Step>
void ConsentAskOperation::Guarded(Step step) {
  try {
    step();
  } catch (...) {
    result_.TrySetException(std::current_exception());
  }
}

template <class Step>
void ConsentAskOperation::ContinueWhenDone(
    const Utility::Task<Step>& task,
    void (ConsentAskOperation::*next)(const Utility::Task<Step>&)) {
  // The locked pointer keeps the operation alive for the whole step, even if its owner drops it
  // meanwhile. Each step needs its own Guarded, because the guard around the code that attached it
  // may have returned long before.
  task.Then([weak = weak_from_this(), next](const Utility::Task<Step>& done) {
    if (auto self = weak.lock()) self->Guarded([&] { (self.get()->*next)(done); });
  });
}

void ConsentAskOperation::Start() {
  Guarded([&] {
    ContinueWhenDone(controller_->WaitForInitialization(), &ConsentAskOperation::OnStoresReady);
  });
}

void ConsentAskOperation::OnStoresReady(const Utility::Task<void>& ready) {
  ready.Result();  // rethrows a failed wait
  // Taken once, before the first view, so that answers are compared with the statuses that held
  // when the ask began.
  for (std::size_t i = 0; i < kSingleConsentTypes.size(); ++i) {
    snapshot_[i] = controller_->GetConsentStatus(kSingleConsentTypes[i]);
  }
  ShowNextView();
}

std::vector<ConsentTypeStatus> ConsentAskOperation::CurrentStatuses(ConsentType types) const {
  std::vector<ConsentTypeStatus> statuses;
  for (ConsentType single : kSingleConsentTypes) {
    // A mask is split into single types: a view asked for two types receives two pairs, in the
    // order of kSingleConsentTypes.
    if (HasAny(types, single)) statuses.push_back({single, controller_->GetConsentStatus(single)});
  }
  return statuses;
}

void ConsentAskOperation::ShowNextView() {
  // With two views this method runs three times, and the third call finds nextView_ at 2 and
  // finishes. With no views it finishes at once with an empty list.
  if (nextView_ == views_.size()) {
    // Storing comes before the result is set, so code continuing on the result already reads the
    // statuses the stores accepted.
    ApplyConsentStatusChange();
    result_.TrySetResult(ConsentViewResult::FromList(collected_));
    return;
  }
  const ConsentViewInfo& info = views_[nextView_];
  const bool asking = kind_ == Kind::Ask;
  if (asking) {
    HLOG_INFO_FORMAT("{0} {1} for type {2} using view {3}.", "ConsentService", "AskForConsentAsync",
                     info.consentType, info.consentViewType);
  }
  auto view = ImplementationRegistry<IConsentView>::Instance().Create(info.consentViewType);
  if (!view)
    throw std::runtime_error("Consent view '" + info.consentViewType + "' could not be created.");
  const ConsentType supported = view->SupportedConsentTypes();
  // Checked before the view is shown. If the entry asks for two types and the view supports one,
  // the log names the other as unsupported and the whole ask ends, dropping answers from earlier
  // views. Management openings skip this check.
  if (asking && !HasAll(supported, info.consentType)) {
    HLOG_ERROR_FORMAT(
        "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. "
        "Fix configuration in '{5}'.",
        "ConsentService", "AskForConsentAsync", info.consentViewType, info.consentType & ~supported,
        requested_, "ConsentConfigNode");
    result_.TrySetResult(
        ConsentViewResult::FromError("Configuration error. Invalid consent type for view."));
    return;
  }
  // The reference is taken first because the move leaves view null. It stays valid when
  // shownViews_ grows, since the vector moves the pointers and not the views.
  IConsentView& shown = *view;
  shownViews_.push_back(std::move(view));
  ContinueWhenDone(shown.Show(CurrentStatuses(asking ? info.consentType : ConsentType::All)),
                   &ConsentAskOperation::OnViewAnswered);
}

void ConsentAskOperation::OnViewAnswered(const Utility::Task<ConsentViewResult>& answer) {
  const ConsentViewResult& result = answer.Result();  // rethrows a failed view
  const ConsentViewInfo& info = views_[nextView_++];
  if (kind_ == Kind::Ask) LogViewAnswer(info, result);
  // An error also discards what earlier views answered, because collected_ is stored only after
  // the last view.
  if (result.HasError()) {
    result_.TrySetResult(result);
    return;
  }
  const auto& statuses = *result.ConsentsStatuses();
  collected_.insert(collected_.end(), statuses.begin(), statuses.end());
  ShowNextView();
}

void ConsentAskOperation::LogViewAnswer(const ConsentViewInfo& info,
                                        const ConsentViewResult& result) const {
  HLOG_INFO([&] {
    std::string text = "ConsentService AskForConsentAsync for type " + ToLogText(info.consentType) +
                       " using view " + info.consentViewType + ". Result is ";
    if (result.HasError()) return text + "an error: '" + *result.Error() + "'.";
    for (const ConsentTypeStatus& pair : *result.ConsentsStatuses()) {
      text += ToLogText(pair.type) + " : " + ToLogText(pair.status) + "\n";
    }
    return text;
  });
}

void ConsentAskOperation::ApplyConsentStatusChange() {
  bool changedAny = false;
  for (const ConsentTypeStatus& pair : collected_) {
    if (!IsSingleConsentType(pair.type)) {
      HLOG_WARNING_FORMAT(
          "ConsentService ApplyConsentStatusChange ignored the answer for '{0}': a "
          "view must answer for single consent types.",
          pair.type);
      continue;
    }
    const ConsentStatus old = snapshot_[SingleIndex(pair.type)];
    if (pair.status == old) continue;
    // Read again because the store may have changed since the snapshot. If the snapshot says
    // Unknown but the store already holds the answered status, the write changes nothing and no
    // event is raised.
    const ConsentStatus before = controller_->GetConsentStatus(pair.type);
    controller_->SetConsentStatus(pair.type, pair.status);
    // Only a status the store really took is announced: the advertising-identifier store, for
    // one, refuses every write.
    if (before == pair.status || controller_->GetConsentStatus(pair.type) != pair.status) continue;
    HLOG_INFO_FORMAT("{0} {1} consent type '{2}' status changed from '{3}' to '{4}'.",
                     "ConsentService", "ApplyConsentStatusChange", pair.type, old, pair.status);
    changedAny = true;
    // Raised here because the controller's own event covers just the advertising-identifier store;
    // a change in the general store would otherwise go unannounced.
    changed_.Raise(pair.type, pair.status);
  }
  if (!changedAny) return;
  // The ask does not wait for the save, and a failure is only logged. The lambda captures nothing,
  // so it may run after the operation is gone. IsFaulted is tested first because Result()
  // rethrows.
  controller_->SaveConsentStatuses().Then([](const Utility::Task<bool>& saved) {
    if (saved.IsFaulted() || !saved.Result()) {
      HLOG_WARNING("ConsentService could not save the consent statuses.");
    }
  });
}

}  // namespace Halvora::Privacy
