#pragma once

#include <string>
#include <string_view>

namespace Halvora {

// A container of typed properties under text keys. Main thread only.
class IDataContainer {
 public:
  virtual ~IDataContainer() = default;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Writes pending changes; false when they could not be written (they stay pending).
  virtual bool Save() = 0;
};

}  // namespace Halvora
