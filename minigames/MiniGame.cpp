/*
 * Funnels the many report overloads into a few paths. Progress overloads wrap their value in an
 * EventContext and raise onProgress; complete and fail overloads do the same but go through
 * Finish, which also marks the game as finished. The delayed variants pass through FinishDelayed,
 * which waits and then calls Finish. Start covers the case where no manager is there to raise
 * onBegin.
 */
#include "minigames/MiniGame.h"

#include "minigames/MiniGameManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace minigames {

void MiniGame::Start() {
  if (MiniGameManager::instance) return;
  rv::Ref<MiniGame> self(this);
  // The callback tests the reference before raising onBegin, because the component may have been
  // destroyed by the time it is called.
  MiniGameManager::PrepareGlobal(*this, [self] {
    if (self) self->onBegin.Raise();
  });
}

void MiniGame::SendProgress(float value) {
  EventContext context(value);
  SendProgress(context);
}
void MiniGame::SendProgress(std::int32_t value) {
  EventContext context(value);
  SendProgress(context);
}
void MiniGame::SendProgress(const std::string& value) {
  EventContext context(value);
  SendProgress(context);
}
// Needed for string literals: without this overload a const char* would convert to bool in
// preference to std::string, and the text would be lost.
void MiniGame::SendProgress(const char* value) { SendProgress(std::string(value)); }
void MiniGame::SendProgress(bool value) {
  EventContext context(value);
  SendProgress(context);
}
// Subscribers share the caller's record by reference, so a change made by one handler is visible
// to the caller afterwards.
void MiniGame::SendProgress(EventContext& context) { onProgress.Raise(context); }

void MiniGame::SendComplete() {
  EventContext context;
  Finish(Outcome::Complete, context);
}
void MiniGame::SendComplete(float value) {
  EventContext context(value);
  Finish(Outcome::Complete, context);
}
void MiniGame::SendComplete(std::int32_t value) {
  EventContext context(value);
  Finish(Outcome::Complete, context);
}
void MiniGame::SendComplete(const std::string& value) {
  EventContext context(value);
  Finish(Outcome::Complete, context);
}
void MiniGame::SendComplete(const char* value) { SendComplete(std::string(value)); }
void MiniGame::SendComplete(bool value) {
  EventContext context(value);
  Finish(Outcome::Complete, context);
}
// Takes the caller's record as it is, so several fields can be filled at once, which the
// single-value overloads cannot do.
void MiniGame::SendComplete(EventContext& context) { Finish(Outcome::Complete, context); }

void MiniGame::SendFail() {
  EventContext context;
  Finish(Outcome::Fail, context);
}
void MiniGame::SendFail(float value) {
  EventContext context(value);
  Finish(Outcome::Fail, context);
}
void MiniGame::SendFail(std::int32_t value) {
  EventContext context(value);
  Finish(Outcome::Fail, context);
}
void MiniGame::SendFail(const std::string& value) {
  EventContext context(value);
  Finish(Outcome::Fail, context);
}
void MiniGame::SendFail(const char* value) { SendFail(std::string(value)); }
void MiniGame::SendFail(bool value) {
  EventContext context(value);
  Finish(Outcome::Fail, context);
}
void MiniGame::SendFail(EventContext& context) { Finish(Outcome::Fail, context); }

void MiniGame::SendCompleteDelayed(float delay) {
  // The empty record reaches subscribers with its defaults: zero numbers, an empty string and
  // false.
  FinishDelayed(Outcome::Complete, delay, EventContext());
}
void MiniGame::SendCompleteDelayed(float delay, float value) {
  FinishDelayed(Outcome::Complete, delay, EventContext(value));
}
void MiniGame::SendCompleteDelayed(float delay, std::int32_t value) {
  FinishDelayed(Outcome::Complete, delay, EventContext(value));
}
void MiniGame::SendCompleteDelayed(float delay, const std::string& value) {
  FinishDelayed(Outcome::Complete, delay, EventContext(value));
}
void MiniGame::SendCompleteDelayed(float delay, bool value) {
  FinishDelayed(Outcome::Complete, delay, EventContext(value));
}
void MiniGame::SendFailDelayed(float delay) { FinishDelayed(Outcome::Fail, delay, EventContext()); }
void MiniGame::SendFailDelayed(float delay, float value) {
  FinishDelayed(Outcome::Fail, delay, EventContext(value));
}
void MiniGame::SendFailDelayed(float delay, std::int32_t value) {
  FinishDelayed(Outcome::Fail, delay, EventContext(value));
}
void MiniGame::SendFailDelayed(float delay, const std::string& value) {
  FinishDelayed(Outcome::Fail, delay, EventContext(value));
}
void MiniGame::SendFailDelayed(float delay, bool value) {
  FinishDelayed(Outcome::Fail, delay, EventContext(value));
}

void MiniGame::Finish(Outcome outcome, EventContext& context) {
  // Set before the event is raised, so a handler that asks isGameFinished already gets true.
  isGameFinished_ = true;
  (outcome == Outcome::Complete ? onComplete : onFail).Raise(context);
}

// The record is taken by value because the report is sent after this call has returned, when the
// caller's temporary no longer exists. The lambda captures nothing and receives everything as
// parameters: a coroutine keeps its parameters in its own frame, whereas captures would live in
// the lambda object, which is gone once this statement ends.
void MiniGame::FinishDelayed(Outcome outcome, float delay, EventContext context) {
  // The routine belongs to this component, so `this` lives as long as the routine runs.
  StartRoutine([](MiniGame* game, Outcome kind, float seconds, EventContext record) -> rv::Routine {
    co_await rv::WaitRealtime(seconds);
    // The finished flag changes only here, after the wait, so the game still counts as unfinished
    // during the delay.
    game->Finish(kind, record);
  }(this, outcome, delay, std::move(context)));
}

}  // namespace minigames
