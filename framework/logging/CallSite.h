#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Halvora::FilteredLogger {

// Where a message was logged: the categories derived from the calling function's namespace, type
// and function. The log macros keep one as a function-local static per call site, so the
// derivation runs once per site, not once per message. Immutable after construction.
//
// For a function Load of a type Cache in the namespace Halvora::Assets the categories are
// "Halvora", "Halvora.Assets", "Halvora.Assets.Cache" and "Halvora.Assets.Cache.Load". A type
// outside any namespace gives its type name only; a site without a type gives no categories.
class CallSite {
 public:
  // From the compiler's signature of the calling function (__PRETTY_FUNCTION__). The last name
  // segment is taken as the function, the one before it as the type, the rest as the namespace;
  // template arguments are dropped and a lambda counts as its enclosing function.
  explicit CallSite(std::string_view prettyFunction);
  // From explicit names; `nameSpace` may use "::" or "." between its segments.
  CallSite(std::string_view nameSpace, std::string_view type, std::string_view function);

  // Longest first; empty when the site has no categories ("absent").
  const std::vector<std::string>& categoriesLongestFirst() const { return categories_; }
  // The full dotted path ("Halvora.Assets.Cache.Load"), or empty.
  const std::string& path() const { return path_; }

  // The name segments of a compiler signature, outermost first ("Halvora", "Assets", "Cache",
  // "Load"); empty when none can be read.
  static std::vector<std::string> ParseSignature(std::string_view prettyFunction);

 private:
  void BuildFromSegments(const std::vector<std::string>& nameSpace, std::string_view type,
                         std::string_view function);

  std::string path_;
  std::vector<std::string> categories_;
};

}  // namespace Halvora::FilteredLogger
