#pragma once

#include <string>

#include "framework/core/ICoreService.h"

namespace Halvora {

// The common base of framework services. Initialize runs OnInitialize once per start and
// Deinitialize runs OnDeinitialize once per stop; a repeated call only logs a warning. An
// exception from OnInitialize leaves the service stopped and reaches the caller.
class CoreService : public ICoreService {
 public:
  void Initialize() final;
  void Deinitialize() final;
  bool IsInitialized() const override { return isInitialized_; }
  const std::string& typeName() const { return typeName_; }

 protected:
  // `typeName` is the service's full type name, used in the warnings.
  explicit CoreService(std::string typeName) : typeName_(std::move(typeName)) {}

  // The service's own start-up and shut-down; each runs once per start or stop.
  virtual void OnInitialize() {}
  virtual void OnDeinitialize() {}

 private:
  std::string typeName_;
  bool isInitialized_ = false;
};

}  // namespace Halvora
