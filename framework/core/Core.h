#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/ICoreService.h"
#include "framework/core/ServiceOptions.h"
#include "platform/engine/Event.h"

namespace Halvora {

// The framework's service registry and lifecycle. Each service is one instance registered under
// its class and the interfaces others ask for it by. Initialize starts the services that are
// ICoreServices in registration order; Deinitialize stops them in reverse order. Main thread only.
//
// Lifecycle events, in order: WillInitialize, then InitializationSucceeded or
// InitializationFailed; WillDeinitialize, then Deinitialized.
class Core {
 public:
  // Registers `instance` under Impl and each of Interfaces. A type that is already registered
  // keeps its first instance (a warning names it). Registering while the framework runs starts
  // the service at once.
  template <class Impl, class... Interfaces>
  static void Register(std::shared_ptr<Impl> instance, ServiceOptions options = {});

  // The instance registered under T, or null.
  template <class T>
  static std::shared_ptr<T> GetService() {
    return std::static_pointer_cast<T>(Find(std::type_index(typeid(T))));
  }

  // Starts the services; `done(true)` after all started, `done(false)` when a service marked
  // failCoreInitializationOnServiceInitializationFail failed (the ones started are stopped
  // again). A failure of another service is logged and the start goes on.
  static void Initialize(std::function<void(bool)> done = {});
  // Stops the services; `done` runs afterwards. Only logs a warning when not started.
  static void Deinitialize(std::function<void()> done = {});
  // Stops the services when started and joins the framework's background threads; with
  // `clearServiceInstances` the registry is emptied, so GetService answers null afterwards.
  static void ShutDown(bool clearServiceInstances);

  static bool IsInitialized() { return State().initialized; }
  static bool IsInitializing() { return State().initializing; }
  static bool IsDeinitializing() { return State().deinitializing; }
  static bool IsShuttingDown() { return State().shuttingDown; }

  static rv::Event<>& WillInitialize() { return State().willInitialize; }
  static rv::Event<>& InitializationSucceeded() { return State().initializationSucceeded; }
  static rv::Event<>& InitializationFailed() { return State().initializationFailed; }
  static rv::Event<>& WillDeinitialize() { return State().willDeinitialize; }
  static rv::Event<>& Deinitialized() { return State().deinitialized; }

 private:
  struct Entry {
    std::shared_ptr<void> instance;     // keeps the service alive
    ICoreService* lifecycle = nullptr;  // null for services the framework does not start
    ServiceOptions options;
  };
  struct Binding {
    std::type_index type;
    std::shared_ptr<void> pointer;  // already adjusted to `type`
  };
  struct CoreState {
    std::vector<Entry> entries;
    std::vector<Binding> bindings;
    bool initialized = false;
    bool initializing = false;
    bool deinitializing = false;
    bool shuttingDown = false;
    rv::Event<> willInitialize;
    rv::Event<> initializationSucceeded;
    rv::Event<> initializationFailed;
    rv::Event<> willDeinitialize;
    rv::Event<> deinitialized;
  };

  static CoreState& State();
  static std::shared_ptr<void> Find(std::type_index type);
  static bool AddEntry(Entry entry, std::vector<Binding> bindings);
  static bool StartService(const Entry& entry);
  static void StopService(const Entry& entry);
};

template <class Impl, class... Interfaces>
void Core::Register(std::shared_ptr<Impl> instance, ServiceOptions options) {
  static_assert((std::is_base_of_v<Interfaces, Impl> && ...),
                "a service is registered only under interfaces it implements");
  if (!instance) return;
  Entry entry;
  entry.instance = instance;
  if constexpr (std::is_base_of_v<ICoreService, Impl>) entry.lifecycle = instance.get();
  if (options.fullName.empty()) options.fullName = typeid(Impl).name();
  entry.options = std::move(options);
  std::vector<Binding> bindings{{std::type_index(typeid(Impl)), instance}};
  (bindings.push_back(
       {std::type_index(typeid(Interfaces)), std::static_pointer_cast<Interfaces>(instance)}),
   ...);
  AddEntry(std::move(entry), std::move(bindings));
}

}  // namespace Halvora
