/*
 * Turns the JSON of the configuration node into typed filter settings and category rules, and
 * picks the settings for the current build kind. FromJson wraps the root object in a Fields reader
 * and passes it down through the Read functions, each nested object or list item getting its own
 * Fields with a longer path for error messages. Validate then settles output names and builds the
 * combined category list. The build kind is one process-wide atomic value, shared by all nodes.
 */
#include "framework/logging/LoggerConfiguratorConfigNode.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "framework/logging/EngineLogOutput.h"

namespace Halvora::FilteredLogger {
namespace {

#ifdef NDEBUG
constexpr BuildKind kCompiledBuildKind = BuildKind::Release;
#else
constexpr BuildKind kCompiledBuildKind = BuildKind::Development;
#endif

// A function-local static is initialised on first use, so the slot is ready even when another
// static initialiser asks for the build kind.
std::atomic<BuildKind>& BuildKindSlot() {
  static std::atomic<BuildKind> kind{kCompiledBuildKind};
  return kind;
}

// Reads fields of one JSON object by name; errors name the node and the field path.
class Fields {
 public:
  // Keeps a reference, so the JSON must outlive the reader. A value that is not an object, null
  // included, throws here under the path given.
  Fields(const nlohmann::json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Fail("", "an object", object_);
  }

  template <class T>
  void Read(std::string_view name, T& value) const {
    const nlohmann::json* field = Find(name);
    // An absent field keeps the value already there; an explicit null is present, so it goes on to
    // the conversion and fails.
    if (!field) return;
    try {
      value = field->get<T>();
    } catch (const nlohmann::json::exception&) {
      Fail(name, Expected<T>(), *field);
    }
  }

  // Chosen over the template for a Severity, so the mask is read as a plain number; the current
  // bits are the starting value, so an absent field changes nothing.
  void Read(std::string_view name, Severity& value) const {
    std::uint32_t bits = Bits(value);
    Read(name, bits);
    value = static_cast<Severity>(bits);
  }

  template <class T, class Fill>
  void ReadObject(std::string_view name, T& value, Fill fill) const {
    if (const nlohmann::json* field = Find(name)) fill(Fields(*field, Path(name)), value);
  }

  template <class T, class Fill>
  void ReadList(std::string_view name, std::vector<T>& values, Fill fill) const {
    const nlohmann::json* field = Find(name);
    if (!field) return;
    if (!field->is_array()) Fail(name, "a list", *field);
    // A list that is present replaces the earlier items, so an empty one clears them.
    values.clear();
    for (std::size_t i = 0; i < field->size(); ++i) {
      T item;
      fill(Fields((*field)[i], Path(name) + "[" + std::to_string(i) + "]"), item);
      values.push_back(std::move(item));
    }
  }

 private:
  const nlohmann::json* Find(std::string_view name) const {
    auto found = object_.find(name);
    return found == object_.end() ? nullptr : &*found;
  }
  std::string Path(std::string_view name) const { return path_ + "." + std::string(name); }

  template <class T>
  static const char* Expected() {
    if constexpr (std::is_same_v<T, bool>)
      return "true or false";
    else if constexpr (std::is_arithmetic_v<T>)
      return "a number";
    else
      return "a text";
  }

  [[noreturn]] void Fail(std::string_view name, const char* expected,
                         const nlohmann::json& found) const {
    const std::string where = name.empty() ? path_ : Path(name);
    // The first dot parts node from field: 'logger.customCategories[1].category' gives node
    // 'logger' and field 'customCategories[1].category', while a bare 'logger' has no dot and
    // leaves the field out.
    const auto dot = where.find('.');
    const std::string node = where.substr(0, dot);
    const std::string field = dot == std::string::npos ? std::string() : where.substr(dot + 1);
    throw std::invalid_argument("Configuration node '" + node + "'" +
                                (field.empty() ? "" : ", field '" + field + "'") + ": expected " +
                                expected + ", found " + found.type_name());
  }

  const nlohmann::json& object_;
  std::string path_;
};

void ReadSettings(const Fields& fields, BuildFilterSettings& settings) {
  fields.Read("outputType", settings.outputType);
  fields.Read("typeFilter", settings.typeFilter);
  fields.Read("autogenerateCategories", settings.autogenerateCategories);
}

void ReadCategory(const Fields& fields, CategoryConfig& rule) {
  fields.Read("category", rule.category);
  fields.Read("logTypeFilter", rule.logTypeFilter);
  fields.Read("minimumPriority", rule.minimumPriority);
  fields.Read("readOnlyCategory", rule.readOnlyCategory);
}

void ReadGroup(const Fields& fields, CategoryGroup& group) {
  fields.Read("name", group.name);
  fields.ReadList("categories", group.categories, ReadCategory);
  fields.Read("disableNameChanges", group.disableNameChanges);
  fields.Read("disableCategoriesChanges", group.disableCategoriesChanges);
}

void ReplaceFormerOutputName(BuildFilterSettings& settings) {
  if (settings.outputType == EngineLogOutput::kFormerName) {
    settings.outputType = EngineLogOutput::kFullName;
  }
}

}  // namespace

void LoggerConfiguratorConfigNode::FromJson(const nlohmann::json& json) {
  const Fields fields(json, kConfigNodeKey);
  // Fields are written straight into the members, so a throw leaves the earlier ones filled and
  // the category list not rebuilt; ReadNode drops such a node.
  fields.ReadObject("releaseBuildFilterSettings", releaseBuildFilterSettings, ReadSettings);
  fields.ReadObject("devBuildFilterSettings", devBuildFilterSettings, ReadSettings);
  fields.ReadObject("editorFilterSettings", editorFilterSettings, ReadSettings);
  fields.ReadObject("predefinedCategories", predefinedCategories, ReadGroup);
  fields.ReadList("customCategories", customCategories, ReadCategory);
  fields.ReadList("groupedCategories", groupedCategories, ReadGroup);
  Validate();
}

void LoggerConfiguratorConfigNode::Validate() {
  ReplaceFormerOutputName(releaseBuildFilterSettings);
  ReplaceFormerOutputName(devBuildFilterSettings);
  ReplaceFormerOutputName(editorFilterSettings);
  // Assigning first starts the list afresh, so a repeated call does not double it. Duplicates
  // stay: 2 predefined, 1 custom and groups of 3 and 1 give 7 entries.
  allCategories_ = predefinedCategories.categories;
  allCategories_.insert(allCategories_.end(), customCategories.begin(), customCategories.end());
  for (const CategoryGroup& group : groupedCategories) {
    allCategories_.insert(allCategories_.end(), group.categories.begin(), group.categories.end());
  }
}

const BuildFilterSettings& LoggerConfiguratorConfigNode::CurrentSettings() const {
  switch (CurrentBuildKind()) {
    case BuildKind::Development:
      return devBuildFilterSettings;
    case BuildKind::Editor:
      return editorFilterSettings;
    case BuildKind::Release:
      break;
  }
  return releaseBuildFilterSettings;
}

BuildKind LoggerConfiguratorConfigNode::CurrentBuildKind() { return BuildKindSlot().load(); }

void LoggerConfiguratorConfigNode::SetBuildKind(BuildKind kind) { BuildKindSlot().store(kind); }

}  // namespace Halvora::FilteredLogger
