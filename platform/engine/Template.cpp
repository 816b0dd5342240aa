/*
 * Turns JSON text into flat lists of nodes and builds live objects from them. Load, LoadFile and
 * Parse take the lock, compile through CompileText and FileCompiler, and turn a SceneDataError
 * into an error line. Instantiate and InstantiateAll both go through BuildTrees, which creates
 * objects, fills fields and wakes trees in that order. A node's index ties the steps together:
 * parents, resolved references and the table of built objects all use it.
 */
#include "platform/engine/Template.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

using nlohmann::json;

// Deeper object trees than this are refused: the compiler walks them recursively, and no real
// scene comes close.
constexpr int kMaxNesting = 100;

// Compiles one file's JSON into template nodes: first the objects and their component types, then
// every field, so that references may point forwards.
class FileCompiler final : public CompileContext {
 public:
  FileCompiler(ContentLibrary& library, std::string displayName)
      : library_(library), file_(std::move(displayName)) {}

  // Good for one call, since the node list is moved out at the end. The document must stay alive
  // until then, because componentJson_ points into it.
  std::vector<TemplateNode> Compile(const json& document) {
    if (!document.is_object()) Fail("", "expected a JSON object with \"objects\" or \"object\"");
    for (const auto& [key, value] : document.items()) {
      if (key != "objects" && key != "object") Fail("", "unknown key '" + key + "'");
    }
    if (document.contains("object")) {
      AddObject(document["object"], -1, 1);
    } else if (document.contains("objects") && document["objects"].is_array()) {
      for (const auto& object : document["objects"]) AddObject(object, -1, 1);
    } else {
      Fail("", "expected \"objects\": [...] or \"object\": {...}");
    }
    // The loop variable is a member so that ResolveObject knows which object "." and "./" start
    // from.
    for (current_ = 0; current_ < static_cast<int>(nodes_.size()); ++current_) CompileFields();
    return std::move(nodes_);
  }

  const TypeRegistry& registry() const override { return library_.registry(); }

  // Walks one name at a time and returns a node index. "Car/Wheel/Hub" finds "Car" among the
  // roots, leaves "Wheel/Hub", then looks up "Wheel" under Car and "Hub" under Wheel. "./Wheel"
  // starts at the object being compiled instead.
  int ResolveObject(std::string_view path) override {
    int node;
    std::string_view rest;
    if (path == ".") return current_;
    if (path.starts_with("./")) {
      node = current_;
      rest = path.substr(2);
    } else {
      const std::size_t slash = path.find('/');
      node = FindChild(-1, path.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // The walk has to stop at -1: FindChild takes a negative parent to mean the root list, so
    // going on would match the remaining names against the roots.
    while (node >= 0 && !rest.empty()) {
      const std::size_t slash = rest.find('/');
      node = FindChild(node, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (node < 0) throw SceneDataError("no object at path '" + std::string(path) + "'");
    return node;
  }

  // Asks the component types' prototypes, since no live object exists while compiling. The first
  // pass has already listed the components of every node, so nodes later in the file can be tested
  // too.
  bool NodeHas(int node, const std::function<bool(const Component&)>& test) const override {
    for (const auto& entry : nodes_[node].components) {
      if (test(*entry.type->prototype)) return true;
    }
    return false;
  }

  // Runs while this thread already holds the library's lock, which is why that mutex is recursive.
  TemplateRef LoadTemplate(std::string_view path) override { return library_.LoadNested(path); }

 private:
  [[noreturn]] void Fail(const std::string& objectPath, const std::string& message) const {
    std::string line = file_;
    if (!objectPath.empty()) line += ": " + objectPath;
    throw SceneDataError(line + ": " + message);
  }

  // Siblings may share a name; the first one in file order wins.
  int FindChild(int parent, std::string_view name) const {
    const auto& list = parent < 0 ? roots_ : children_[parent];
    for (int index : list) {
      if (nodes_[index].name == name) return index;
    }
    return -1;
  }

  // Adds one object and then its subtree. Component fields are only remembered here, not compiled,
  // because they may refer to objects that have not been added yet.
  void AddObject(const json& object, int parent, int depth) {
    const std::string parentPath = parent < 0 ? "" : paths_[parent] + "/";
    if (!object.is_object())
      Fail(parentPath + "?", "expected an object, got " + codec::TypeName(object));
    TemplateNode node;
    node.parent = parent;
    // The name is read ahead of the other keys so that an error in any of them can give the
    // object's path. A name that is not a text gets the default here and is rejected in the loop
    // below.
    node.name = object.contains("name") && object["name"].is_string()
                    ? object["name"].get<std::string>()
                    : std::string("GameObject");
    const std::string path = parentPath + node.name;
    const int index = static_cast<int>(nodes_.size());
    // These vectors grow together, so one index means the same node in each. Taking the slot
    // before visiting children gives pre-order: a root 0, its first child 1, that child's own
    // child 2, the root's second child 3.
    nodes_.emplace_back();
    paths_.push_back(path);
    children_.emplace_back();
    componentJson_.emplace_back();
    (parent < 0 ? roots_ : children_[parent]).push_back(index);

    const json* childList = nullptr;
    try {
      for (const auto& [key, value] : object.items()) {
        if (key == "name") {
          if (!value.is_string()) codec::Expected("a text", value);
        } else if (key == "tag") {
          node.tag = codec::DecodePlain<std::string>(value, *this);
        } else if (key == "active") {
          node.active = codec::DecodePlain<bool>(value, *this);
        } else if (key == "layer") {
          node.layer = DecodeLayer(value);
        } else if (key == "position") {
          node.position = codec::DecodePlain<glm::vec3>(value, *this);
        } else if (key == "rotation") {
          node.rotation = codec::DecodePlain<glm::quat>(value, *this);
        } else if (key == "scale") {
          node.scale = codec::DecodePlain<glm::vec3>(value, *this);
        } else if (key == "components") {
          if (!value.is_array()) codec::Expected("a list of components", value);
          for (const auto& component : value) AddComponentEntry(node, component, index);
        } else if (key == "children") {
          if (!value.is_array()) codec::Expected("a list of objects", value);
          // Children wait until this node is stored and the try block is left. A child's error
          // already carries its full path, and catching it here would put the parent's path in
          // front as well.
          childList = &value;
        } else {
          throw SceneDataError("unknown key '" + key + "'");
        }
      }
    } catch (const SceneDataError& error) {
      Fail(path, error.what());
    }
    nodes_[index] = std::move(node);
    if (childList == nullptr || childList->empty()) return;
    // Roots have depth 1, so an object at level 100 is accepted as long as it has no children; a
    // child at level 101 is refused.
    if (depth >= kMaxNesting) {
      Fail(path, "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    for (const auto& child : *childList) AddObject(child, index, depth + 1);
  }

  int DecodeLayer(const json& value) const {
    if (value.is_number_integer()) {
      // The JSON parser stores only non-negative integers as unsigned, so -1 fails the first test.
      // The range is checked in 64 bits before narrowing, as 4294967297 would otherwise turn into
      // layer 1.
      const bool inRange = value.is_number_unsigned() && value.get<std::uint64_t>() <= 31;
      if (!inRange) throw SceneDataError("layer must be 0 to 31");
      return value.get<int>();
    }
    if (!value.is_string()) codec::Expected("a layer name or number", value);
    const int layer = registry().FindLayer(value.get<std::string>());
    if (layer < 0) throw SceneDataError("unknown layer '" + value.get<std::string>() + "'");
    return layer;
  }

  // Checks a component's own keys and keeps a pointer to its "fields" object for CompileFields, or
  // nullptr when it has none.
  void AddComponentEntry(TemplateNode& node, const json& component, int index) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
      throw SceneDataError("a component needs \"type\": \"Name\"");
    }
    const std::string typeName = component["type"].get<std::string>();
    const ComponentType* type = registry().FindComponent(typeName);
    if (type == nullptr) throw SceneDataError("unknown component type '" + typeName + "'");
    TemplateNode::ComponentEntry entry;
    entry.type = type;
    const json* fields = nullptr;
    for (const auto& [key, value] : component.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        entry.enabled = codec::DecodePlain<bool>(value, *this);
      } else if (key == "fields") {
        if (!value.is_object()) codec::Expected("an object of fields", value);
        fields = &value;
      } else {
        throw SceneDataError(typeName + ": unknown key '" + key + "' (fields go under \"fields\")");
      }
    }
    // Both lists get one entry per component, so position c in one matches position c in the
    // other.
    node.components.push_back(std::move(entry));
    componentJson_[index].push_back(fields);
  }

  // Second pass, for the node at current_. The node reference stays valid because nodes_ no longer
  // grows; a template loaded along the way is compiled by a FileCompiler of its own.
  void CompileFields() {
    TemplateNode& node = nodes_[current_];
    for (std::size_t c = 0; c < node.components.size(); ++c) {
      const json* fields = componentJson_[current_][c];
      if (fields == nullptr) continue;
      auto& entry = node.components[c];
      for (const auto& [key, value] : fields->items()) {
        const FieldDesc* field = entry.type->FindField(key);
        const std::string where = entry.type->name + "." + key;
        if (field == nullptr) Fail(paths_[current_], "unknown field " + where);
        try {
          // Passing the compiler as context lets a field's compile step resolve object paths and
          // load other templates.
          entry.fields.push_back(field->compile(value, *this));
        } catch (const SceneDataError& error) {
          // Adds the place to the bare message, giving a line such as "a.json: Car: Motor.target:
          // no object at path 'Hub'".
          Fail(paths_[current_], where + ": " + error.what());
        }
      }
    }
  }

  ContentLibrary& library_;
  std::string file_;
  std::vector<TemplateNode> nodes_;
  // Full paths such as "Car/Wheel", by node index, used in error lines.
  std::vector<std::string> paths_;
  std::vector<std::vector<int>> children_;
  std::vector<int> roots_;
  // By node index, then by component position; the pointers lead into the caller's JSON document.
  std::vector<std::vector<const json*>> componentJson_;
  int current_ = 0;
};

// The run of nodes that make up a root's tree (nodes are in pre-order).
int TreeEnd(const std::vector<TemplateNode>& nodes, int root) {
  // A root's tree ends where the next node with parent -1 begins. With parents -1, 0, 1, -1, 3 the
  // tree of root 0 ends at 3 and the tree of root 3 ends at 5, the size of the list.
  int end = root + 1;
  while (end < static_cast<int>(nodes.size()) && nodes[end].parent != -1) ++end;
  return end;
}

void CreateTree(World& world, const std::vector<TemplateNode>& nodes, int root, Transform* parent,
                bool worldPositionStays, std::vector<GameObject*>& objects) {
  for (int i = root, end = TreeEnd(nodes, root); i < end; ++i) {
    const TemplateNode& node = nodes[i];
    // Pre-order guarantees that the parent's entry in objects is already set.
    Transform* nodeParent = i == root ? parent : &objects[node.parent]->transform();
    GameObject& object = world.CreateGameObject(node.name, nodeParent);
    objects[i] = &object;
    object.SetLayer(node.layer);
    if (!node.tag.empty()) object.SetTag(node.tag);
    if (!node.active) object.SetActive(false);
    Transform& transform = object.transform();
    // Only a root placed under a parent can need a world pose; nodes below it are always relative
    // to their own parent. Scale is set as local in either case.
    if (i == root && parent != nullptr && worldPositionStays) {
      transform.SetPosition(node.position);
      transform.SetRotation(node.rotation);
    } else {
      transform.SetLocalPosition(node.position);
      transform.SetLocalRotation(node.rotation);
    }
    transform.SetLocalScale(node.scale);
    for (const auto& entry : node.components) {
      // Components are attached in file order because BuildTrees later pairs entry c of the node
      // with components()[c] of the object.
      Component& component = object.AttachComponent(entry.type->create(), false);
      if (!entry.enabled) component.SetEnabled(false);
    }
  }
}

// Builds the trees of the given roots, then fills every field (references may cross from one
// root's tree into another's), then wakes the trees in order. A reference to a node that was not
// built reads as none.
std::vector<GameObject*> BuildTrees(World& world, const Template& tpl,
                                    const std::vector<int>& roots, Transform* parent,
                                    bool worldPositionStays) {
  const auto& nodes = tpl.nodes();
  // Indexed by node, not by build order, so a resolved node index finds its object directly. Nodes
  // of roots that were not asked for stay null.
  std::vector<GameObject*> objects(nodes.size(), nullptr);
  for (int root : roots) CreateTree(world, nodes, root, parent, worldPositionStays, objects);
  const InstanceContext context{objects};
  for (int root : roots) {
    for (int i = root, end = TreeEnd(nodes, root); i < end; ++i) {
      const auto& components = objects[i]->components();
      for (std::size_t c = 0; c < nodes[i].components.size(); ++c) {
        for (const auto& setField : nodes[i].components[c].fields)
          setField(*components[c], context);
      }
    }
  }
  // A separate loop, so that code woken in the first tree already finds the fields of the last
  // tree filled.
  for (int root : roots) world.RunAwakeAndEnable(*objects[root]);
  return objects;
}

}  // namespace

Template::Template(std::string path, std::vector<TemplateNode> nodes)
    : path_(std::move(path)), nodes_(std::move(nodes)) {
  // Reads the member, as the parameter of nearly the same name has been moved from.
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    if (nodes_[i].parent == -1) roots_.push_back(i);
  }
}

const std::string& Template::name() const {
  // The function returns a reference, so a template without objects needs a string that outlives
  // the call.
  static const std::string empty;
  return nodes_.empty() ? empty : nodes_.front().name;
}

GameObject& Instantiate(World& world, const Template& tpl, Transform* parent,
                        bool worldPositionStays) {
  // A file with an empty "objects" list compiles without error, so this case shows up only here,
  // as an exception rather than a LoadResult.
  if (tpl.roots().empty()) throw SceneDataError(tpl.path() + ": the template has no object");
  const int root = tpl.roots().front();
  return *BuildTrees(world, tpl, {root}, parent, worldPositionStays)[root];
}

std::vector<GameObject*> InstantiateAll(World& world, const Template& tpl) {
  const std::vector<GameObject*> objects = BuildTrees(world, tpl, tpl.roots(), nullptr, false);
  // Returns just the roots, in file order; the objects below them are reached through their
  // transforms.
  std::vector<GameObject*> roots;
  for (int root : tpl.roots()) roots.push_back(objects[root]);
  return roots;
}

// Keeps a pointer to the registry, which must therefore outlive the library.
ContentLibrary::ContentLibrary(std::filesystem::path contentRoot, const TypeRegistry& registry)
    : root_(std::move(contentRoot)), registry_(&registry) {}

LoadResult<TemplateRef> ContentLibrary::Load(std::string_view relativePath) {
  const std::lock_guard lock(mutex_);
  try {
    return {LoadNested(relativePath), {}};
  } catch (const SceneDataError& error) {
    return {nullptr, error.what()};
  }
}

// The result is not cached, so each call reads and compiles the file again. Templates named inside
// it do go through the cache.
LoadResult<TemplateRef> ContentLibrary::LoadFile(const std::filesystem::path& file) {
  const std::lock_guard lock(mutex_);
  try {
    return {CompileFile(file, file.string()), {}};
  } catch (const SceneDataError& error) {
    return {nullptr, error.what()};
  }
}

LoadResult<TemplateRef> ContentLibrary::Parse(std::string_view text, std::string displayName) {
  const std::lock_guard lock(mutex_);
  try {
    return {CompileText(text, displayName), {}};
  } catch (const SceneDataError& error) {
    return {nullptr, error.what()};
  }
}

TemplateRef ContentLibrary::LoadNested(std::string_view relativePath) {
  const std::lock_guard lock(mutex_);
  // Normalizing first makes different spellings share one cache entry: "templates/x/../a.json"
  // becomes "templates/a.json". It also moves any leftover ".." to the front, where the check
  // below finds it: "a/../../b" becomes "../b".
  const std::filesystem::path relative = std::filesystem::path(relativePath).lexically_normal();
  const std::string key = relative.generic_string();
  if (relative.empty() || relative.is_absolute() || key.starts_with("..")) {
    throw SceneDataError("template path '" + std::string(relativePath) +
                         "' must lie inside the content folder");
  }
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // A file enters the cache only once compiled, so if A names B and B names A, the second request
  // for A finds it here instead of recursing without end. This relies on the lock being held for
  // the whole load; otherwise another thread's load would look like a cycle.
  if (loading_.count(key) != 0) throw SceneDataError("template '" + key + "' includes itself");
  loading_.insert(key);
  try {
    TemplateRef compiled = CompileFile(root_ / relative, key);
    loading_.erase(key);
    cache_[key] = compiled;
    return compiled;
  } catch (...) {
    // Whatever was thrown, the key must go, or the next attempt would be reported as a file
    // including itself. A failure is not cached, so a later load tries the file again.
    loading_.erase(key);
    throw;
  }
}

TemplateRef ContentLibrary::CompileFile(const std::filesystem::path& file,
                                        const std::string& displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneDataError(displayName + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return CompileText(text.str(), displayName);
}

TemplateRef ContentLibrary::CompileText(std::string_view text, const std::string& displayName) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // A number too large for a double is an out_of_range error, not a parse_error.
    throw SceneDataError(displayName + ": not valid JSON: " + error.what());
  }
  // The compiler keeps pointers into document, which is declared first and so outlives it.
  FileCompiler compiler(*this, displayName);
  try {
    return std::make_shared<const Template>(displayName, compiler.Compile(document));
  } catch (const nlohmann::json::exception& error) {
    // Covers JSON errors raised while values are being decoded, so that callers have only
    // SceneDataError to handle.
    throw SceneDataError(displayName + ": " + error.what());
  }
}

}  // namespace rv
