#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Halvora {

namespace detail {
void WarnUnknownImplementation(std::string_view interfaceName, std::string_view typeName);
}

// The implementations of interface I that the program knows, by full type name, with the names
// they had formerly as aliases. Configuration names a type only through this registry: an
// unknown name creates nothing. Main thread only.
//
//   ImplementationRegistry<IConsentView>::Instance().Register(
//       "Halvora.Privacy.PopupConsentView", {"Privacy.PopupConsentView"},
//       [] { return std::make_unique<PopupConsentView>(); });
template <class I>
class ImplementationRegistry {
 public:
  using Factory = std::function<std::unique_ptr<I>()>;

  // `interfaceName` names I in warnings.
  explicit ImplementationRegistry(std::string interfaceName = "implementation")
      : interfaceName_(std::move(interfaceName)) {}

  static ImplementationRegistry& Instance() {
    static ImplementationRegistry registry;
    return registry;
  }

  // Adds a type, or replaces the factory of one with the same full name.
  void Register(std::string fullName, std::vector<std::string> aliases, Factory factory) {
    if (Entry* existing = FindExact(fullName)) {
      existing->aliases = std::move(aliases);
      existing->factory = std::move(factory);
      return;
    }
    entries_.push_back({std::move(fullName), std::move(aliases), std::move(factory)});
  }

  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  // The full name for a full or former name; empty when unknown.
  std::string Resolve(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? entry->fullName : std::string();
  }

  // A new instance of the named type; null, with a warning naming the type, when it is unknown.
  std::unique_ptr<I> Create(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry || !entry->factory) {
      detail::WarnUnknownImplementation(interfaceName_, name);
      return nullptr;
    }
    return entry->factory();
  }

  // One new instance of every registered type, in registration order.
  std::vector<std::unique_ptr<I>> CreateAll() const {
    std::vector<std::unique_ptr<I>> instances;
    for (const Entry& entry : entries_) {
      if (!entry.factory) continue;
      if (auto instance = entry.factory()) instances.push_back(std::move(instance));
    }
    return instances;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.fullName);
    return names;
  }

  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string fullName;
    std::vector<std::string> aliases;
    Factory factory;
  };

  Entry* FindExact(std::string_view name) {
    for (Entry& entry : entries_) {
      if (entry.fullName == name) return &entry;
    }
    return nullptr;
  }
  const Entry* Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
      if (entry.fullName == name) return &entry;
    }
    for (const Entry& entry : entries_) {
      if (std::find(entry.aliases.begin(), entry.aliases.end(), name) != entry.aliases.end()) {
        return &entry;
      }
    }
    return nullptr;
  }

  std::string interfaceName_;
  std::vector<Entry> entries_;
};

}  // namespace Halvora
