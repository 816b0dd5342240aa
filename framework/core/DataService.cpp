/*
 * Lends out the default container through a key map filled at start and emptied at stop. The map
 * holds bare pointers, while the service owns the container throughout, so it survives a restart.
 */
#include "framework/core/DataService.h"

#include <utility>

#include "framework/core/PrefsDataContainer.h"

namespace Halvora {

DataService::DataService() : DataService(std::make_unique<PrefsDataContainer>()) {}

DataService::DataService(std::unique_ptr<IDataContainer> defaultContainer)
    : CoreService(kFullName), defaultContainer_(std::move(defaultContainer)) {}

IDataContainer* DataService::GetContainer(std::string_view key) {
  auto found = containers_.find(key);
  return found == containers_.end() ? nullptr : found->second;
}

void DataService::OnInitialize() {
  containers_.emplace(kDefaultLocalContainerKey, defaultContainer_.get());
  // Raised after the map entry exists, so a handler can already fetch the container.
  ContainerInitialized.Raise(kDefaultLocalContainerKey);
}

void DataService::OnDeinitialize() {
  if (IDataContainer* container = GetContainer(kDefaultLocalContainerKey)) container->Save();
  containers_.clear();
}

}  // namespace Halvora
