/*
 * Routes console lines to the installed sink or to standard error, under one mutex that guards
 * both the sink pointer and a capturing sink's list. The channel shortcuts pass through Write,
 * which asks whether the line is wanted before it builds the message. A sink runs with the mutex
 * held and must not call back into Console, because the mutex is not recursive. Each capture
 * restores the sink it replaced, so nested captures must end in reverse order.
 */
#include "platform/engine/Console.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/engine/GameObject.h"

namespace rv {
namespace {

// Built on first use, so logging during static initialisation finds a ready mutex.
std::mutex& ConsoleMutex() {
  static std::mutex mutex;
  return mutex;
}
ConsoleSink* g_sink = nullptr;
// Atomic because SetVerbose stores it without the console lock.
std::atomic<bool> g_verbose{false};

const char* ChannelPrefix(LogChannel channel) {
  switch (channel) {
    case LogChannel::Info:
      return "info";
    case LogChannel::Warning:
      return "warning";
    case LogChannel::Error:
      return "error";
  }
  return "?";
}

// Called with the console lock held.
bool WantedLocked(LogChannel channel) {
  // An installed sink decides alone; the verbose flag counts only for standard error.
  if (g_sink != nullptr) return g_sink->Wants(channel);
  return channel != LogChannel::Info || g_verbose.load();
}

}  // namespace

bool Console::Wants(LogChannel channel) {
  std::lock_guard lock(ConsoleMutex());
  return WantedLocked(channel);
}

void Console::Write(LogChannel channel, std::string_view text, const GameObject* context) {
  std::lock_guard lock(ConsoleMutex());
  // A message nobody will read costs nothing (the haptics stand-in writes one per pulse).
  if (!WantedLocked(channel)) return;
  // Text and name are copied, so a sink may keep the message after the caller's text and object
  // are gone.
  ConsoleMessage message{channel, std::string(text), context ? context->name() : std::string()};
  if (g_sink != nullptr) {
    g_sink->Write(message);
    return;
  }
  if (message.contextName.empty()) {
    std::fprintf(stderr, "[%s] %s\n", ChannelPrefix(channel), message.text.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s (%s)\n", ChannelPrefix(channel), message.text.c_str(),
                 message.contextName.c_str());
  }
}

void Console::Info(std::string_view text, const GameObject* context) {
  Write(LogChannel::Info, text, context);
}
void Console::Warning(std::string_view text, const GameObject* context) {
  Write(LogChannel::Warning, text, context);
}
void Console::Error(std::string_view text, const GameObject* context) {
  Write(LogChannel::Error, text, context);
}

ConsoleSink* Console::SetSink(ConsoleSink* sink) {
  std::lock_guard lock(ConsoleMutex());
  ConsoleSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

void Console::SetVerbose(bool verbose) { g_verbose = verbose; }

CapturingConsole::CapturingConsole() : previous_(Console::SetSink(this)) {}

CapturingConsole::~CapturingConsole() { Console::SetSink(previous_); }

// Called with the console lock held.
void CapturingConsole::Write(const ConsoleMessage& message) { messages_.push_back(message); }

std::vector<ConsoleMessage> CapturingConsole::messages() const {
  std::lock_guard lock(ConsoleMutex());
  return messages_;
}

int CapturingConsole::Count(LogChannel channel, std::string_view fragment) const {
  std::lock_guard lock(ConsoleMutex());
  int count = 0;
  for (const auto& message : messages_) {
    // An empty fragment is found in every text, so the default counts the whole channel.
    if (message.channel == channel && message.text.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

void CapturingConsole::Clear() {
  std::lock_guard lock(ConsoleMutex());
  messages_.clear();
}

}  // namespace rv
