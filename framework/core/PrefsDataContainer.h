#pragma once

#include <functional>

#include "framework/core/IDataContainer.h"

namespace rv {
class PlayerPrefs;
}

namespace Halvora {

// A data container over the engine's player-preference store. Without a store (no world) reads
// give the defaults and writes are dropped. Main thread only.
class PrefsDataContainer final : public IDataContainer {
 public:
  using StoreProvider = std::function<rv::PlayerPrefs*()>;

  // The store of the current world.
  PrefsDataContainer();
  explicit PrefsDataContainer(StoreProvider store) : store_(std::move(store)) {}

  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  bool Save() override;

 private:
  StoreProvider store_;
};

}  // namespace Halvora
