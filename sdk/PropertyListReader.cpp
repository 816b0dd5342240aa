/*
 * Turns an XML property list into a flat map from key to text, using pugixml. Read parses the
 * document, finds the root dictionary and walks its children as key and value pairs, converting
 * each value with ValueText. A failure in the first two steps ends the read with an error, while a
 * bad entry only adds a warning and the walk goes on.
 */
#include "sdk/PropertyListReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "sdk/ConfigValueText.h"

namespace sdk {
namespace {

// parse_default without parse_doctype: a DOCTYPE is skipped as a whole and nothing it declares
// takes effect. parse_escapes expands only XML's predefined and numeric character references.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_doctype;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// std::from_chars takes neither leading spaces nor a plus sign, so both are removed first. " +007
// " becomes "007" and then "7"; "12a" stops before the end and gives none, as does a number too
// large for 64 bits.
std::optional<std::string> IntegerText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return std::to_string(value);
}

std::optional<std::string> RealText(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also reads "inf" and "nan", so a successful parse still needs the finite
  // check.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return ConfigValueText::FromReal(value);
}

// The text form of one value element; none when it has no text form.
std::optional<std::string> ValueText(const pugi::xml_node& element) {
  const std::string_view kind = element.name();
  if (kind == "string") return std::string(element.child_value());
  if (kind == "integer") return IntegerText(element.child_value());
  if (kind == "real") return RealText(element.child_value());
  if (kind == "true") return ConfigValueText::FromBool(true);
  if (kind == "false") return ConfigValueText::FromBool(false);
  return std::nullopt;
}

// A bare dictionary root is accepted as well as one inside <plist>. A null pugixml node has an
// empty name, so the comparisons also hold when no element is found.
pugi::xml_node RootDictionary(const pugi::xml_document& document) {
  pugi::xml_node root = document.document_element();
  if (std::strcmp(root.name(), "plist") == 0)
    root = root.find_child(
        [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
  return std::strcmp(root.name(), "dict") == 0 ? root : pugi::xml_node();
}

}  // namespace

PropertyListResult PropertyListReader::Read(std::string_view text) {
  PropertyListResult result;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), kParseOptions);
  if (!parsed) {
    result.error = std::string("malformed XML (") + parsed.description() + " at byte " +
                   std::to_string(parsed.offset) + ")";
    return result;
  }
  const pugi::xml_node dictionary = RootDictionary(document);
  if (!dictionary) {
    result.error = "the root is not a dictionary";
    return result;
  }
  ConfigurationValues values;
  for (pugi::xml_node node = dictionary.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    if (std::strcmp(node.name(), "key") != 0) {
      result.warnings.push_back(std::string("a <") + node.name() + "> without a key is ignored");
      continue;
    }
    const std::string key = node.child_value();
    pugi::xml_node value = node.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (!value || std::strcmp(value.name(), "key") == 0) {
      result.warnings.push_back("key '" + key + "' has no value");
      // The walk does not move past the next node here, so a following key starts its own entry:
      // key a, key b, string x gives a = "" and b = "x".
      values[key] = "";
      continue;
    }
    std::optional<std::string> valueText = ValueText(value);
    if (!valueText)
      result.warnings.push_back("key '" + key + "' has no text form and reads as empty text");
    values[key] = valueText.value_or("");
    // Skips the value just used; the loop's own step then moves on to the next key.
    node = value;
  }
  result.values = std::move(values);
  return result;
}

}  // namespace sdk
