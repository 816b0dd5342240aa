#pragma once

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/TypeRegistry.h"

namespace rv {

class GameObject;
class Transform;
class World;

// One object of a compiled file, in pre-order (a parent comes before its children).
struct TemplateNode {
  struct ComponentEntry {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetter> fields;
  };

  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int parent = -1;
  std::vector<ComponentEntry> components;
};

// A compiled object tree (a template file has one root, a scene file any number). Immutable and
// shared; Instantiate builds new objects from it without parsing anything.
class Template {
 public:
  Template(std::string path, std::vector<TemplateNode> nodes);

  const std::string& path() const { return path_; }
  const std::string& name() const;
  const std::vector<TemplateNode>& nodes() const { return nodes_; }
  const std::vector<int>& roots() const { return roots_; }

 private:
  std::string path_;
  std::vector<TemplateNode> nodes_;
  std::vector<int> roots_;
};

// Builds a new copy of the template's first root tree under parent (nullptr: a root of the active
// scene). With worldPositionStays the template's pose is a world pose, else local to parent.
// Fields are filled and references resolved before any Awake/OnEnable runs; a reference into
// another root of the file reads as none.
GameObject& Instantiate(World& world, const Template& tpl, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// Builds every root of a scene file into the active scene, in file order; references may point
// from one root's tree into another's. Each tree wakes after every field of the file is filled.
std::vector<GameObject*> InstantiateAll(World& world, const Template& tpl);

template <class T>
struct [[nodiscard]] LoadResult {
  T value{};
  std::string error;  // one line naming the file, the object path and the field
  bool ok() const { return error.empty(); }
};

// Loads and compiles scene and template files (JSON) from the content folder, caching each by
// path. A file that is not valid JSON, names an unknown type or field, holds a value of the wrong
// type or a reference that does not resolve fails with one error line. Any thread may load (the
// scene loader compiles on a worker); the cache is locked for the whole of a load.
class ContentLibrary {
 public:
  ContentLibrary(std::filesystem::path contentRoot, const TypeRegistry& registry);

  // A file by its path under the content root ("templates/racer.json").
  LoadResult<TemplateRef> Load(std::string_view relativePath);
  // A file anywhere (the command line's scene file). Templates it names come from the content root.
  LoadResult<TemplateRef> LoadFile(const std::filesystem::path& file);
  // Compiles JSON text; displayName stands for the file in error lines.
  LoadResult<TemplateRef> Parse(std::string_view text, std::string displayName);

  const std::filesystem::path& contentRoot() const { return root_; }
  const TypeRegistry& registry() const { return *registry_; }

  // Used by the compiler for templates named inside a file; throws SceneDataError.
  TemplateRef LoadNested(std::string_view relativePath);

 private:
  TemplateRef CompileFile(const std::filesystem::path& file, const std::string& displayName);
  TemplateRef CompileText(std::string_view text, const std::string& displayName);

  std::filesystem::path root_;
  const TypeRegistry* registry_;
  std::map<std::string, TemplateRef, std::less<>> cache_;
  std::set<std::string, std::less<>> loading_;
  // Recursive: a file's compile loads the templates it names through LoadNested.
  std::recursive_mutex mutex_;
};

}  // namespace rv
