#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

using ConfigurationValues = std::map<std::string, std::string, std::less<>>;

struct [[nodiscard]] PropertyListResult {
  // The root dictionary's values as text; none when the document is malformed or its root is
  // not a dictionary.
  std::optional<ConfigurationValues> values;
  std::string error;                  // why there are no values; names no value
  std::vector<std::string> warnings;  // entries that were read as empty text; name keys only
};

// Reads an XML property list whose root is a dictionary. Values become text once, here:
// <string> as it is, <integer> in decimal, <real> in its shortest form, <true/> and <false/> as
// "TRUE" and "FALSE". Entries of other kinds (date, data, array, dict) and numbers that do not
// parse read as empty text with a warning. A key given twice keeps its last value. Document type
// declarations are skipped, never processed, and no entity beyond XML's own is expanded.
// Stateless; any thread.
class PropertyListReader {
 public:
  static PropertyListResult Read(std::string_view document);
};

}  // namespace sdk
