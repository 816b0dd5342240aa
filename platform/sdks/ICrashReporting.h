/*
 * Declares the calls a crash-reporting backend implements: custom keys holding text, a 32-bit
 * integer, a float or a bool, log lines, a user id, exceptions given as text, and a collection
 * switch.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rv {

using CrashKeyValue = std::variant<std::string, std::int32_t, float, bool>;

// The crash-reporting service. Main thread only.
class ICrashReporting {
 public:
  virtual ~ICrashReporting() = default;
  virtual void SetCustomKey(const std::string& key, const CrashKeyValue& value) = 0;
  virtual void Log(const std::string& message) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogException(const std::string& type, const std::string& message) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace rv
