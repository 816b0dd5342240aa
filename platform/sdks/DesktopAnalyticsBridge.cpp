/*
 * Writes analytics calls as JSON lines: events, user properties and consent changes each become an
 * object tagged by "kind", which Append adds to the file. The identifier request writes nothing
 * and is answered through the poster as a native message.
 */
#include "platform/sdks/DesktopAnalyticsBridge.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/sdks/NativeMessages.h"

namespace rv {
namespace {

// Texts, booleans and integers keep their JSON type; a float is widened to double, so 0.1f is
// written as 0.10000000149011612.
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : parameters) {
    std::visit([&object, &name = name](const auto& v) { object[name] = v; }, value);
  }
  return object;
}

}  // namespace

DesktopAnalyticsBridge::DesktopAnalyticsBridge(std::filesystem::path file, MainThreadPoster poster,
                                               std::string appInstanceId)
    : file_(std::move(file)),
      poster_(std::move(poster)),
      appInstanceId_(std::move(appInstanceId)) {}

void DesktopAnalyticsBridge::LogEvent(const std::string& name,
                                      const AnalyticsParameters* parameters) {
  nlohmann::ordered_json line{{"kind", "event"}, {"name", name}};
  // A null pointer leaves the key out, while an empty map writes "parameters":{}.
  if (parameters) line["parameters"] = ToJson(*parameters);
  Append(line);
}

void DesktopAnalyticsBridge::SetUserProperty(const std::string& name, const std::string& value) {
  Append({{"kind", "user_property"}, {"name", name}, {"value", value}});
}

void DesktopAnalyticsBridge::SetConsent(bool granted) {
  Append({{"kind", "consent"}, {"granted", granted}});
}

void DesktopAnalyticsBridge::RequestAppInstanceId() {
  poster_([message = NativeMessage{kAppInstanceIdReceiver, kAppInstanceIdMethod, appInstanceId_}] {
    NativeMessages::Send(message);
  });
}

void DesktopAnalyticsBridge::Append(const nlohmann::ordered_json& line) {
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // Indent -1 keeps the object on one line. Invalid UTF-8 is replaced, where dump would by default
  // throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Without the flush a failed write could still sit in the buffer, and the check below would miss
  // it.
  out.flush();
  if (out || reportedWriteFailure_) return;
  // Silences only the warning; later calls still try to write.
  reportedWriteFailure_ = true;
  Console::Warning("Analytics lines cannot be written to " + file_.string());
}

}  // namespace rv
