/*
 * Turns a function's signature, or its explicit name parts, into dotted category paths for log
 * filtering. The signature constructor lets ParseSignature cut out the qualified name and split
 * it; the other constructor splits a namespace text. Both end in BuildFromSegments, the only place
 * that fills the path and the categories. When no name can be read there are no segments, and both
 * stay empty.
 */
#include "framework/logging/CallSite.h"

#include <cstddef>

namespace Halvora::FilteredLogger {
namespace {

// Removes template argument lists ("Cache<T>" -> "Cache").
std::string StripTemplateArguments(std::string_view segment) {
  std::string out;
  // Counts nesting so that inner lists go too: "Map<K, List<V>>" gives "Map".
  int depth = 0;
  for (char c : segment) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

// Splits at "::" outside template brackets and parentheses.
std::vector<std::string> SplitQualifiedName(std::string_view name) {
  std::vector<std::string> segments;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A "::" inside brackets belongs to an argument: "Cache<std::string>::Load" splits into
    // "Cache" and "Load".
    if (c == '<' || c == '(') ++depth;
    if ((c == '>' || c == ')') && depth > 0) --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      segments.push_back(StripTemplateArguments(name.substr(start, i - start)));
      start = i + 2;
      ++i;
    }
  }
  segments.push_back(StripTemplateArguments(name.substr(start)));
  // A leading "::" would otherwise leave an empty first name.
  std::erase_if(segments, [](const std::string& s) { return s.empty(); });
  return segments;
}

// Brings "A::B" and "A.B" to one dotted form before splitting; empty parts are skipped, so a
// trailing separator adds no segment.
std::vector<std::string> SplitNamespace(std::string_view nameSpace) {
  std::string normalised;
  for (std::size_t i = 0; i < nameSpace.size(); ++i) {
    if (nameSpace[i] == ':' && i + 1 < nameSpace.size() && nameSpace[i + 1] == ':') {
      normalised += '.';
      ++i;
    } else {
      normalised += nameSpace[i];
    }
  }
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= normalised.size()) {
    const std::size_t dot = normalised.find('.', start);
    const std::size_t end = dot == std::string::npos ? normalised.size() : dot;
    if (end > start) segments.push_back(normalised.substr(start, end - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return segments;
}

}  // namespace

std::vector<std::string> CallSite::ParseSignature(std::string_view signature) {
  // GCC appends template arguments as " [with T = ...]". They may hold parentheses, so they must
  // go before the search for the last ')'.
  if (const std::size_t with = signature.rfind(" [with "); with != std::string_view::npos) {
    signature = signature.substr(0, with);
  }
  // Cutting here leaves the enclosing function's parameter list as the last one: "void
  // A::F(int)::<lambda(int)>" becomes "void A::F(int)".
  if (const std::size_t lambda = signature.find("::<lambda"); lambda != std::string_view::npos) {
    signature = signature.substr(0, lambda);
  }
  const std::size_t close = signature.rfind(')');
  if (close == std::string_view::npos) return {};
  int depth = 0;
  std::size_t open = std::string_view::npos;
  // Walks back to the '(' that matches the last ')', so a parameter with its own parentheses, such
  // as "void (*)(int)", is passed over whole.
  for (std::size_t i = close + 1; i-- > 0;) {
    if (signature[i] == ')') ++depth;
    if (signature[i] == '(' && --depth == 0) {
      open = i;
      break;
    }
  }
  if (open == std::string_view::npos || open == 0) return {};
  // "operator()" keeps its own parentheses in front of the parameter list.
  std::size_t nameEnd = open;
  std::size_t pos = open;
  depth = 0;
  // Moves left until the space, '*' or '&' that ends the return type. Those inside brackets do not
  // count: in "int A::Map<K, V>::Get(int)" the name starts at "A", not at "V".
  while (pos > 0) {
    const char c = signature[pos - 1];
    if (c == '>' || c == ')') ++depth;
    if ((c == '<' || c == '(') && depth > 0) --depth;
    if (depth == 0 && (c == ' ' || c == '*' || c == '&')) break;
    --pos;
  }
  return SplitQualifiedName(signature.substr(pos, nameEnd - pos));
}

CallSite::CallSite(std::string_view prettyFunction) {
  std::vector<std::string> segments = ParseSignature(prettyFunction);
  if (segments.size() < 2) return;  // a free function outside any namespace: no type
  const std::string function = segments.back();
  segments.pop_back();
  const std::string type = segments.back();
  segments.pop_back();
  BuildFromSegments(segments, type, function);
}

CallSite::CallSite(std::string_view nameSpace, std::string_view type, std::string_view function) {
  std::vector<std::string> segments = SplitNamespace(nameSpace);
  if (type.empty()) {
    // A free function: its namespace plus the function.
    if (segments.empty()) return;
    // The innermost namespace takes the type's place: "A::B" with function "F" gives "A", "A.B"
    // and "A.B.F".
    const std::string last = segments.back();
    segments.pop_back();
    BuildFromSegments(segments, last, function);
    return;
  }
  BuildFromSegments(segments, type, function);
}

void CallSite::BuildFromSegments(const std::vector<std::string>& nameSpace, std::string_view type,
                                 std::string_view function) {
  if (type.empty()) return;
  if (nameSpace.empty()) {
    path_ = std::string(type);
    categories_.push_back(path_);
    return;
  }
  std::vector<std::string> prefixes;
  std::string prefix;
  for (const std::string& segment : nameSpace) {
    if (!prefix.empty()) prefix += '.';
    prefix += segment;
    prefixes.push_back(prefix);
  }
  prefix += '.';
  prefix += type;
  prefixes.push_back(prefix);
  if (!function.empty()) {
    prefix += '.';
    prefix += function;
    prefixes.push_back(prefix);
  }
  path_ = prefix;
  // The prefixes were built shortest first; copying them backwards gives the longest-first order
  // that categoriesLongestFirst() promises.
  categories_.assign(prefixes.rbegin(), prefixes.rend());
}

}  // namespace Halvora::FilteredLogger
