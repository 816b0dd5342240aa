#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace minigames {

// The small value record carried by every mini-game report. Each constructor sets only its own
// field; the others keep their defaults. Handlers receive it by reference.
struct EventContext {
  float floatValue = 0.0f;
  std::int32_t intValue = 0;
  std::string stringValue;
  bool boolValue = false;

  EventContext() = default;
  explicit EventContext(float value) : floatValue(value) {}
  explicit EventContext(std::int32_t value) : intValue(value) {}
  explicit EventContext(std::string value) : stringValue(std::move(value)) {}
  explicit EventContext(const char* value) : stringValue(value) {}
  explicit EventContext(bool value) : boolValue(value) {}
};

}  // namespace minigames
