/*
 * Loads the packaged property list, has the reader turn it into a map of texts, and answers
 * lookups from that map. LoadPackaged hands its text to FromText, so both routes check and report
 * in the same way. When loading fails, the result is an ordinary object without a map, which Find
 * treats like a missing key.
 */
#include "sdk/LocalConfiguration.h"

#include "framework/core/FileUtility.h"
#include "framework/logging/Log.h"
#include "sdk/SdkKeys.h"

namespace sdk {
namespace {

// Gathers the names first so that one message carries them all. A key that is present with empty
// text does not count as missing.
void ReportMissingKeys(const ConfigurationValues& values, std::string_view sourceName) {
  std::string missing;
  for (const char* key : SdkKeys::kRequiredLocalKeys) {
    if (values.contains(key)) continue;
    if (!missing.empty()) missing += ", ";
    missing += key;
  }
  if (missing.empty()) return;
  HLOG_ERROR_FORMAT("The SDK configuration {0} lacks the keys: {1}", sourceName, missing);
}

}  // namespace

LocalConfiguration LocalConfiguration::LoadPackaged() {
  const auto text =
      Halvora::FileUtility::ReadText(Halvora::TargetDirectory::StreamingAssets, kPackagedFile);
  if (!text.ok()) {
    HLOG_ERROR_FORMAT("The SDK configuration {0} cannot be read; every local parameter is empty",
                      kPackagedFile);
    return {};
  }
  return FromText(text.value, kPackagedFile);
}

LocalConfiguration LocalConfiguration::FromText(std::string_view text,
                                                std::string_view sourceName) {
  PropertyListResult result = PropertyListReader::Read(text);
  LocalConfiguration configuration;
  if (!result.values) {
    HLOG_ERROR_FORMAT(
        "The SDK configuration {0} is not usable ({1}); every local parameter is empty", sourceName,
        result.error);
    return configuration;
  }
  for (const std::string& warning : result.warnings) {
    HLOG_WARNING_FORMAT("The SDK configuration {0}: {1}", sourceName, warning);
  }
  ReportMissingKeys(*result.values, sourceName);
  // Moved only now, because the key check above still reads the map through result.
  configuration.values_ = std::move(result.values);
  return configuration;
}

// The pointer leads into this object's own map, so it must not outlive the configuration.
const std::string* LocalConfiguration::Find(std::string_view key) const {
  if (!values_) return nullptr;
  const auto found = values_->find(key);
  return found == values_->end() ? nullptr : &found->second;
}

}  // namespace sdk
