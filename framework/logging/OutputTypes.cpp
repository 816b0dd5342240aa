/*
 * Turns configured names into log output objects through a table of full names, former names and
 * factories. The table and its mutex are function-local statics built on first use, so they are
 * ready even for a call made during static initialization. Find and Entries take no lock; the
 * methods that use the table hold the mutex, which is not recursive.
 */
#include "framework/logging/OutputTypes.h"

#include <algorithm>
#include <utility>

#include "framework/logging/ConsoleOutput.h"
#include "framework/logging/EngineLogOutput.h"

namespace Halvora::FilteredLogger {

std::mutex& OutputTypes::Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<OutputTypes::Entry>& OutputTypes::Entries() {
  static std::vector<Entry> entries{
      {EngineLogOutput::kFullName,
       {EngineLogOutput::kFormerName},
       [] { return std::make_shared<EngineLogOutput>(); }},
      {ConsoleOutput::kFullName,
       {ConsoleOutput::kFormerName},
       [] { return std::make_shared<ConsoleOutput>(); }},
  };
  return entries;
}

// Full names are searched before aliases, so an alias cannot hide another entry's full name. The
// caller must hold Mutex(), and the pointer is valid only until the table next changes.
const OutputTypes::Entry* OutputTypes::Find(std::string_view name) {
  for (const Entry& entry : Entries()) {
    if (entry.fullName == name) return &entry;
  }
  for (const Entry& entry : Entries()) {
    if (std::find(entry.aliases.begin(), entry.aliases.end(), name) != entry.aliases.end()) {
      return &entry;
    }
  }
  return nullptr;
}

bool OutputTypes::Register(std::string fullName, std::vector<std::string> aliases,
                           Factory factory) {
  std::lock_guard lock(Mutex());
  // Each alias is checked before anything is written, so a refusal leaves the table as it was. An
  // alias already held under the same full name is no conflict, which allows repeated
  // registration.
  for (const std::string& alias : aliases) {
    const Entry* owner = Find(alias);
    if (owner && owner->fullName != fullName) return false;
  }
  auto& entries = Entries();
  auto existing = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.fullName == fullName; });
  if (existing != entries.end()) {
    existing->aliases = std::move(aliases);
    existing->factory = std::move(factory);
    return true;
  }
  entries.push_back({std::move(fullName), std::move(aliases), std::move(factory)});
  return true;
}

void OutputTypes::Unregister(std::string_view fullName) {
  std::lock_guard lock(Mutex());
  std::erase_if(Entries(), [&](const Entry& e) { return e.fullName == fullName; });
}

std::shared_ptr<ILoggerOutput> OutputTypes::Create(std::string_view name) {
  // The factory is copied under the lock and run after its release, so it may call back into this
  // class without deadlocking.
  Factory factory;
  {
    std::lock_guard lock(Mutex());
    const Entry* entry = Find(name);
    if (!entry) return nullptr;
    factory = entry->factory;
  }
  return factory ? factory() : nullptr;
}

std::string OutputTypes::Resolve(std::string_view name) {
  std::lock_guard lock(Mutex());
  const Entry* entry = Find(name);
  return entry ? entry->fullName : std::string();
}

}  // namespace Halvora::FilteredLogger
