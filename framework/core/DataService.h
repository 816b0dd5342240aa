#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/core/CoreService.h"
#include "framework/core/IDataService.h"

namespace Halvora {

// The data service: while started it offers the default local container, kept in the player
// preferences. Main thread only.
class DataService final : public CoreService, public IDataService {
 public:
  static constexpr const char* kFullName = "Halvora.DataService";
  static constexpr const char* kDefaultLocalContainerKey = "local";

  DataService();
  // A different store for the default container (tests).
  explicit DataService(std::unique_ptr<IDataContainer> defaultContainer);

  std::string DefaultLocalContainerKey() const override { return kDefaultLocalContainerKey; }
  IDataContainer* GetContainer(std::string_view key) override;
  bool IsInitialized() const override { return CoreService::IsInitialized(); }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;

 private:
  std::unique_ptr<IDataContainer> defaultContainer_;
  std::map<std::string, IDataContainer*, std::less<>> containers_;  // while started
};

}  // namespace Halvora
