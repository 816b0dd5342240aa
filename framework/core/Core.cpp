/*
 * Keeps the service registry and drives its life cycle. Services start in registration order and
 * stop in reverse, so a service can count on those registered before it during its whole life. The
 * state flags turn away repeated or nested calls, and services registered after initialization are
 * started at once.
 */
#include "framework/core/Core.h"

#include <algorithm>
#include <exception>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"

namespace Halvora {

Core::CoreState& Core::State() {
  static CoreState state;
  return state;
}

std::shared_ptr<void> Core::Find(std::type_index type) {
  for (const Binding& binding : State().bindings) {
    if (binding.type == type) return binding.pointer;
  }
  return nullptr;
}

bool Core::AddEntry(Entry entry, std::vector<Binding> bindings) {
  CoreState& state = State();
  // All types are checked before anything is stored, so an entry is registered under every one of
  // its types or under none.
  for (const Binding& binding : bindings) {
    if (Find(binding.type)) {
      HLOG_WARNING_FORMAT("A service is already registered as '{0}'; '{1}' was not registered.",
                          binding.type.name(), entry.options.fullName);
      return false;
    }
  }
  state.entries.push_back(entry);
  state.bindings.insert(state.bindings.end(), bindings.begin(), bindings.end());
  // While Initialize is still running this flag is false, and its loop reaches the new entry
  // instead.
  if (state.initialized) StartService(entry);
  return true;
}

bool Core::StartService(const Entry& entry) {
  if (!entry.lifecycle) return true;
  try {
    entry.lifecycle->Initialize();
    return true;
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("Service '{0}' failed to initialize: {1}", entry.options.fullName,
                      error.what());
  } catch (...) {
    HLOG_ERROR_FORMAT("Service '{0}' failed to initialize.", entry.options.fullName);
  }
  // A failed start is always logged, but it stops the framework's start-up only when the service's
  // options ask for that.
  return !entry.options.failCoreInitializationOnServiceInitializationFail;
}

void Core::StopService(const Entry& entry) {
  // Skips services that never started or whose start failed, so callers can pass every entry.
  if (!entry.lifecycle || !entry.lifecycle->IsInitialized()) return;
  try {
    entry.lifecycle->Deinitialize();
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("Service '{0}' failed to deinitialize: {1}", entry.options.fullName,
                      error.what());
  } catch (...) {
    HLOG_ERROR_FORMAT("Service '{0}' failed to deinitialize.", entry.options.fullName);
  }
}

void Core::Initialize(std::function<void(bool)> done) {
  CoreState& state = State();
  if (state.initialized || state.initializing) {
    HLOG_WARNING("The framework is already initialized or initializing.");
    if (done) done(state.initialized);
    return;
  }
  state.initializing = true;
  state.willInitialize.Raise();
  // Services registered by an earlier service's start-up are started in this pass too.
  for (std::size_t i = 0; i < state.entries.size(); ++i) {
    const Entry entry = state.entries[i];  // a copy: starting may register more services
    if (StartService(entry)) continue;
    // Undoes the start-up in reverse, leaving out the failed service: if entry 2 fails, entries 1
    // and 0 are stopped.
    for (std::size_t j = i; j-- > 0;) StopService(Entry(state.entries[j]));
    state.initializing = false;
    state.initializationFailed.Raise();
    if (done) done(false);
    return;
  }
  // The flags change before the event and callback, so handlers already see the framework as
  // initialized.
  state.initializing = false;
  state.initialized = true;
  state.initializationSucceeded.Raise();
  if (done) done(true);
}

void Core::Deinitialize(std::function<void()> done) {
  CoreState& state = State();
  if (!state.initialized || state.deinitializing) {
    HLOG_WARNING("The framework is not initialized.");
    if (done) done();
    return;
  }
  state.deinitializing = true;
  state.willDeinitialize.Raise();
  for (std::size_t i = state.entries.size(); i-- > 0;) StopService(Entry(state.entries[i]));
  // Cleared only after the services have stopped, so until then a call to Initialize is turned
  // away.
  state.initialized = false;
  state.deinitializing = false;
  state.deinitialized.Raise();
  if (done) done();
}

void Core::ShutDown(bool clearServiceInstances) {
  CoreState& state = State();
  state.shuttingDown = true;
  if (state.initialized) Deinitialize();
  Utility::ThreadUtility::JoinBackgroundThreads();
  if (clearServiceInstances) {
    // Moved out first: a service's destructor may ask the registry.
    std::vector<Binding> bindings = std::move(state.bindings);
    std::vector<Entry> entries = std::move(state.entries);
    // The moved-out lists are destroyed at the end of this block, when a lookup from a destructor
    // finds an empty registry and gets null.
    state.bindings.clear();
    state.entries.clear();
  }
  state.shuttingDown = false;
}

}  // namespace Halvora
