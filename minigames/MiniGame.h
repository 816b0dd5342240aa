#pragma once

#include <cstdint>
#include <string>

#include "minigames/EventContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace minigames {

// Base of every mini-game: the component on the root of a mini-game's scene. It announces its
// beginning, reports progress and ends by completing or failing. The manager subscribes to these
// events and moves on to the next mini-game; screens follow the manager's class-wide re-broadcast.
//
// States: waiting (created, onBegin not raised), running (after onBegin), finished
// (isGameFinished). Nothing stops a second complete or fail report; each one is delivered.
// Main thread only; delayed reports resume in the frame loop and stop with the component.
class MiniGame : public rv::Component {
 public:
  rv::Event<> onBegin;
  // The manager has finished bringing this mini-game in (objects moved, earlier scenes released).
  rv::Event<> onTransitionComplete;
  rv::Event<EventContext&> onProgress;
  rv::Event<EventContext&> onComplete;
  rv::Event<EventContext&> onFail;

  // Set by every complete or fail report, never cleared.
  bool isGameFinished() const { return isGameFinished_; }

  // First frame. Without a manager (the scene was opened on its own) prepares the global scene
  // and raises onBegin once that is done; with a manager does nothing (the manager raises it).
  // Derived classes that override it call this one.
  void Start() override;

  void SendProgress(float value);
  void SendProgress(std::int32_t value);
  void SendProgress(const std::string& value);
  void SendProgress(const char* value);
  void SendProgress(bool value);
  void SendProgress(EventContext& context);  // raises onProgress with that very record

  void SendComplete();
  void SendComplete(float value);
  void SendComplete(std::int32_t value);
  void SendComplete(const std::string& value);
  void SendComplete(const char* value);
  void SendComplete(bool value);
  void SendComplete(EventContext& context);

  void SendFail();
  void SendFail(float value);
  void SendFail(std::int32_t value);
  void SendFail(const std::string& value);
  void SendFail(const char* value);
  void SendFail(bool value);
  void SendFail(EventContext& context);

  // Waits `delay` seconds of real time (the game clock does not slow or stop it), then sends the
  // matching report. Not cancelled by anything but the destruction or deactivation of the object.
  void SendCompleteDelayed(float delay);
  void SendCompleteDelayed(float delay, float value);
  void SendCompleteDelayed(float delay, std::int32_t value);
  void SendCompleteDelayed(float delay, const std::string& value);
  void SendCompleteDelayed(float delay, bool value);
  void SendFailDelayed(float delay);
  void SendFailDelayed(float delay, float value);
  void SendFailDelayed(float delay, std::int32_t value);
  void SendFailDelayed(float delay, const std::string& value);
  void SendFailDelayed(float delay, bool value);

 private:
  enum class Outcome { Complete, Fail };
  void Finish(Outcome outcome, EventContext& context);
  void FinishDelayed(Outcome outcome, float delay, EventContext context);

  bool isGameFinished_ = false;
};

}  // namespace minigames
