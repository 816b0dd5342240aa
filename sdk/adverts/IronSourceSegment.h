#pragma once

#include <map>
#include <string>

namespace sdk {

// The custom values of the IronSource user segment. Main thread (reads the preferences and the
// remote configuration).
class IronSourceSegment {
 public:
  static constexpr const char* kQuokitVersion = "1.24.10";

  static std::map<std::string, std::string> Build();
  // c / s x 100 for s rewarded videos started and c canceled, when s >= 1, c >= 1 and c <= s;
  // else 0. Written as the shortest text that reads back ("25", "33.333333333333336").
  static std::string CancelPercent(int showed, int canceled);
  // "1.24.10" -> "1dot24dot10".
  static std::string VersionText(const std::string& version);
  // The stored media source without '-', '_' and ' '.
  static std::string AdSourceText(const std::string& source);
};

}  // namespace sdk
