#pragma once

#include <string>
#include <string_view>

#include "framework/core/IDataContainer.h"
#include "platform/engine/Event.h"

namespace Halvora {

// Named data containers; the default local one holds the framework's own values. Main thread.
class IDataService {
 public:
  virtual ~IDataService() = default;
  virtual std::string DefaultLocalContainerKey() const = 0;
  // The container under `key`, or null when there is none (or the service is stopped).
  virtual IDataContainer* GetContainer(std::string_view key) = 0;
  virtual bool IsInitialized() const = 0;
  // Raised with a container's key once it is ready.
  rv::Event<const std::string&> ContainerInitialized;
};

}  // namespace Halvora
