#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdks/ICrashReporting.h"

namespace rv {

// Crash reporting on the desktop (and in tests): keeps what it is given in memory, where a
// debugger or a test can read it; nothing leaves the machine. Main thread only.
class DesktopCrashReporting final : public ICrashReporting {
 public:
  void SetCustomKey(const std::string& key, const CrashKeyValue& value) override {
    customKeys[key] = value;
  }
  void Log(const std::string& message) override { logLines.push_back(message); }
  void SetUserId(const std::string& id) override { userId = id; }
  void LogException(const std::string& type, const std::string& message) override {
    exceptions.push_back(type + ": " + message);
  }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }

  std::map<std::string, CrashKeyValue> customKeys;
  std::vector<std::string> logLines;
  std::vector<std::string> exceptions;
  std::string userId;
  bool collectionEnabled = false;
};

}  // namespace rv
