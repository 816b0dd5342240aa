#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/logging/ILoggerOutput.h"

namespace Halvora::FilteredLogger {

// The output classes a configuration may name, by full name (former names as aliases). This is
// the only way a configured text becomes an output object: an unknown name creates nothing.
// The two built-in outputs are always present. Thread-safe.
class OutputTypes {
 public:
  using Factory = std::function<std::shared_ptr<ILoggerOutput>()>;

  // Adds or replaces an output class. Returns false when a different class already uses one of
  // the names (nothing is changed then).
  static bool Register(std::string fullName, std::vector<std::string> aliases, Factory factory);
  static void Unregister(std::string_view fullName);
  // A new output of the class with that full or former name; null when none is registered.
  static std::shared_ptr<ILoggerOutput> Create(std::string_view name);
  // The full name for a full or former name; empty when unknown.
  static std::string Resolve(std::string_view name);

 private:
  struct Entry {
    std::string fullName;
    std::vector<std::string> aliases;
    Factory factory;
  };
  static std::vector<Entry>& Entries();
  static const Entry* Find(std::string_view name);
  static std::mutex& Mutex();
};

}  // namespace Halvora::FilteredLogger
