/*
 * Looks up a setting by name, first in the process environment and then in a JSON secrets file,
 * and answers none when neither holds a non-empty text. Nothing is cached: a lookup that falls
 * through to the file locates, reads and parses it again, so an edit shows at the next such call.
 */
#include "sdk/SdkSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/core/Json.h"
#include "framework/logging/Log.h"

namespace sdk {
namespace {

std::optional<std::string> Environment(const std::string& variable) {
  const char* value = std::getenv(variable.c_str());
  // A variable set to empty text counts as unset, so the lookup goes on to the next source.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

std::string SdkSettings::EnvironmentVariable(std::string_view name) {
  std::string variable = "RV_";
  for (const char c : name) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values.
    // "remote_config.source" becomes RV_REMOTE_CONFIG_SOURCE.
    variable += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return variable;
}

std::filesystem::path SdkSettings::SecretsFile() {
  if (auto file = Environment(kSecretsFileVariable)) return *file;
  const auto configHome = Environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over for HOME.
  if (configHome && std::filesystem::path(*configHome).is_absolute()) {
    return std::filesystem::path(*configHome) / "rizuvizer" / "secrets.json";
  }
  if (auto home = Environment("HOME"))
    return std::filesystem::path(*home) / ".config" / "rizuvizer" / "secrets.json";
  return {};
}

std::optional<std::string> SdkSettings::Get(std::string_view name) {
  if (auto value = Environment(EnvironmentVariable(name))) return value;
  const std::filesystem::path file = SecretsFile();
  // The path is empty when none of the three variables gives a location.
  if (file.empty()) return std::nullopt;
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return std::nullopt;
  const auto values = Halvora::Json::ToTextMap(*text);
  if (!values) {
    HLOG_WARNING([&] {
      return "The secrets file " + file.string() + " is not a JSON object of texts; it is ignored";
    });
    return std::nullopt;
  }
  const auto found = values->find(std::string(name));
  if (found == values->end() || found->second.empty()) return std::nullopt;
  return found->second;
}

}  // namespace sdk
