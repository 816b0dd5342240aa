/*
 * Creates the process-wide logger on first use and forwards the facade's non-template calls to it.
 * Instance() can return null while construction runs or after it failed; queries then answer
 * false, and messages and configuration changes are skipped.
 */
#include "framework/logging/Log.h"

#include <mutex>
#include <utility>

namespace Halvora {

using FilteredLogger::Logger;

Logger* Log::CreateInstance() noexcept {
  // Re-entry from inside the construction (the logger's own warnings, a loader that logs) and
  // other threads arriving meanwhile see the flag and drop their message instead of waiting.
  if (isConstructing_.load(std::memory_order_acquire)) return nullptr;
  static std::mutex creationMutex;
  // The flag check above keeps a re-entering thread away from this try-lock, which is undefined on
  // a std::mutex that the same thread already holds. A thread that loses the race returns null
  // instead of blocking.
  std::unique_lock lock(creationMutex, std::try_to_lock);
  if (!lock.owns_lock()) return nullptr;
  // Another thread may have finished the logger after this one read a null pointer in Instance();
  // without this second look a second logger would be built.
  if (Logger* existing = instance_.load(std::memory_order_acquire)) return existing;
  isConstructing_.store(true, std::memory_order_release);
  Logger* created = nullptr;
  try {
    // Never deleted: the logger lives for the process, and background threads may still log
    // while static objects are being destroyed.
    created = new Logger();
  } catch (...) {
    created = nullptr;
  }
  // After a failed construction the pointer stays null and the flag is cleared, so the next call
  // tries again.
  if (created) instance_.store(created, std::memory_order_release);
  isConstructing_.store(false, std::memory_order_release);
  return created;
}

void Log::WriteArray(const CallSite* site, Severity severity, Priority priority, Context context,
                     bool withContext, std::string_view format,
                     std::span<const FilteredLogger::FormatArg> args) noexcept {
  Logger* logger = Instance();
  // The severity test precedes the argument record, so a refused severity costs no formatting
  // work.
  if (!logger || !logger->MightAccept(severity)) return;
  const FilteredLogger::MessageArgs record(format, args);
  logger->Write(site, severity, priority, context, withContext,
                FilteredLogger::MessageSource::Format(record));
}

bool Log::CanDisplayLog(Severity severity, const CallSite* site) {
  return CanDisplayLog(Logger::DefaultPriority, severity, site);
}

bool Log::CanDisplayLog(Priority priority, Severity severity, const CallSite* site) {
  Logger* logger = Instance();
  return logger && logger->CanDisplayLog(priority, severity, site);
}

bool Log::CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, Severity severity) {
  return CanDisplayLog(config, Logger::DefaultPriority, severity);
}

bool Log::CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* config, Priority priority,
                        Severity severity) {
  Logger* logger = Instance();
  return logger && logger->CanDisplayLog(config, priority, severity);
}

void Log::AddConfig(std::shared_ptr<const FilteredLogger::ILoggerOutputConfig> config) {
  if (Logger* logger = Instance()) logger->AddConfig(std::move(config));
}

void Log::RemoveConfig(const FilteredLogger::ILoggerOutputConfig* config) {
  if (Logger* logger = Instance()) logger->RemoveConfig(config);
}

bool Log::AutogenerateCategories() {
  Logger* logger = Instance();
  return logger && logger->AutogenerateCategories();
}

void Log::SetAutogenerateCategories(bool value) {
  if (Logger* logger = Instance()) logger->SetAutogenerateCategories(value);
}

}  // namespace Halvora
