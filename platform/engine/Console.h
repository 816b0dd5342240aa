#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rv {

class GameObject;

enum class LogChannel { Info, Warning, Error };

struct ConsoleMessage {
  LogChannel channel;
  std::string text;
  std::string contextName;  // name of the object the message is about, or empty
};

// Where console lines go. A sink must not throw.
class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  virtual void Write(const ConsoleMessage& message) = 0;
  // Whether lines of the channel are written at all; the console builds no line a sink refuses.
  virtual bool Wants(LogChannel channel) const {
    (void)channel;
    return true;
  }
};

// The engine console: info, warning and error channels with an optional context object. Lines go
// to standard error unless a sink is installed. Callable from any thread.
class Console {
 public:
  static void Info(std::string_view text, const GameObject* context = nullptr);
  static void Warning(std::string_view text, const GameObject* context = nullptr);
  static void Error(std::string_view text, const GameObject* context = nullptr);
  static void Write(LogChannel channel, std::string_view text, const GameObject* context = nullptr);
  // Whether a line on the channel would go anywhere now. Callers that compose a line ask first,
  // so a line nobody reads costs no allocation.
  static bool Wants(LogChannel channel);

  // Installs a sink and returns the previous one (nullptr means standard error).
  static ConsoleSink* SetSink(ConsoleSink* sink);
  // Info lines on standard error are written only when verbose (warnings and errors always are).
  static void SetVerbose(bool verbose);
};

// Records every console line while it lives; restores the previous sink when destroyed. For tests.
class CapturingConsole final : public ConsoleSink {
 public:
  CapturingConsole();
  ~CapturingConsole() override;
  CapturingConsole(const CapturingConsole&) = delete;
  CapturingConsole& operator=(const CapturingConsole&) = delete;

  void Write(const ConsoleMessage& message) override;
  std::vector<ConsoleMessage> messages() const;
  // Number of lines on the channel whose text contains the fragment.
  int Count(LogChannel channel, std::string_view fragment = {}) const;
  void Clear();

 private:
  ConsoleSink* previous_;
  std::vector<ConsoleMessage> messages_;
};

}  // namespace rv
