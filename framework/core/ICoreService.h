#pragma once

namespace Halvora {

// A service the framework starts and stops. Main thread only.
class ICoreService {
 public:
  virtual ~ICoreService() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsInitialized() const = 0;
};

}  // namespace Halvora
