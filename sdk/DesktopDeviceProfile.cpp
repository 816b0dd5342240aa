/*
 * Reads a device profile from JSON, checks it strictly, and applies or describes the result. Read
 * parses the file and passes each top-level key to ReadKey, which picks the checking helper for
 * that key and stores its answer in the profile. The helpers report a wrong value by throwing
 * BadKey; Read catches it and turns it into the one-line error, so that exception stays inside
 * this code. Keys that are absent leave the struct's defaults in place, and Describe later
 * compares against those same defaults.
 */
#include "sdk/DesktopDeviceProfile.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/android/AdvertisingIdentifier.h"
#include "platform/android/DesktopAdvertisingIdentifierRequest.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// A key whose value is not what it must be; `what` says what it must be.
struct BadKey {
  std::string key;
  std::string what;
};

// The null pointer stands for an absent key, which keeps it apart from a key that is present with
// the JSON value null.
const Json* Find(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string Text(const Json& value, const std::string& key) {
  if (!value.is_string()) throw BadKey{key, "is not a text"};
  return value.get<std::string>();
}

bool Truth(const Json& value, const std::string& key) {
  if (!value.is_boolean()) throw BadKey{key, "is not true or false"};
  return value.get<bool>();
}

// A whole number of pixels or a density, at least 1 and at most `most`.
double Measure(const Json& display, const char* name, double most) {
  // The dotted form, such as "display.xdpi", lets the error message point at the nested key.
  const std::string key = std::string("display.") + name;
  const Json* value = Find(display, name);
  if (value == nullptr) throw BadKey{key, "is missing"};
  if (!value->is_number()) throw BadKey{key, "is not a number"};
  const double number = value->get<double>();
  // The upper bound also protects the caller's conversion to int: Display passes 100000 for
  // pixels, far inside the range of int.
  if (!std::isfinite(number) || number < 1.0 || number > most)
    throw BadKey{key, "is out of range (1 to " + std::to_string(static_cast<int>(most)) + ")"};
  return number;
}

std::optional<rv::DisplayMetrics> Display(const Json& value) {
  // An explicit null clears the metrics, whereas leaving the key out keeps the default display,
  // because then this function is not called.
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) throw BadKey{"display", "is not an object or null"};
  for (const auto& [key, ignored] : value.items()) {
    // Unknown names are refused before anything is measured, so a misspelt "xDpi" is reported as
    // such and not as a missing "xdpi".
    if (key != "widthPixels" && key != "heightPixels" && key != "xdpi" && key != "ydpi")
      throw BadKey{"display." + key, "is not a key of a display"};
  }
  constexpr double kMostPixels = 100000.0;
  constexpr double kMostDpi = 10000.0;
  const double width = Measure(value, "widthPixels", kMostPixels);
  const double height = Measure(value, "heightPixels", kMostPixels);
  // The test is on the value, not on its spelling: 1080.0 is accepted and 1080.5 is refused.
  if (width != std::floor(width)) throw BadKey{"display.widthPixels", "is not a whole number"};
  if (height != std::floor(height)) throw BadKey{"display.heightPixels", "is not a whole number"};
  return rv::DisplayMetrics{static_cast<int>(width), static_cast<int>(height),
                            static_cast<float>(Measure(value, "xdpi", kMostDpi)),
                            static_cast<float>(Measure(value, "ydpi", kMostDpi))};
}

DesktopDeviceProfile::Tracking Tracking(const Json& value) {
  const std::string text = Text(value, "advertisingTracking");
  if (text == "limited") return DesktopDeviceProfile::Tracking::Limited;
  if (text == "allowed") return DesktopDeviceProfile::Tracking::Allowed;
  if (text == "unsupported") return DesktopDeviceProfile::Tracking::Unsupported;
  throw BadKey{"advertisingTracking", "is not \"limited\", \"allowed\" or \"unsupported\""};
}

std::string Attribution(const Json& value) {
  const std::string text = Text(value, "attribution");
  // The prefix "non-organic:" is 12 characters long, so the size test demands at least one
  // character of source: "non-organic:" alone is refused, "non-organic:x" passes with 13.
  const bool nonOrganic = text.rfind("non-organic:", 0) == 0 && text.size() > 12;
  if (text == "organic" || text == "failure" || text == "never" || nonOrganic) return text;
  throw BadKey{"attribution",
               "is not \"organic\", \"non-organic:SOURCE\", \"failure\" or \"never\""};
}

RemoteConfigStart RemoteConfig(const Json& value) {
  const std::string text = Text(value, "remoteConfig");
  if (text == "starts") return RemoteConfigStart::Starts;
  if (text == "fails") return RemoteConfigStart::Fails;
  if (text == "missing") return RemoteConfigStart::Missing;
  throw BadKey{"remoteConfig", "is not \"starts\", \"fails\" or \"missing\""};
}

std::map<std::string, std::string> Properties(const Json& value) {
  if (!value.is_object()) throw BadKey{"systemProperties", "is not an object"};
  std::map<std::string, std::string> properties;
  for (const auto& [name, text] : value.items()) {
    if (name.empty()) throw BadKey{"systemProperties", "has an empty name"};
    properties[name] = Text(text, "systemProperties." + name);
  }
  return properties;
}

// Each branch overwrites one field and leaves the rest alone, so the order of the keys does not
// affect the result. A "description" of any kind is accepted and ignored; any other unlisted key
// is an error, which catches typing mistakes.
void ReadKey(DesktopDeviceProfile& profile, const std::string& key, const Json& value) {
  if (key == "huaweiOnly") {
    profile.huaweiOnly = Truth(value, key);
  } else if (key == "display") {
    profile.display = Display(value);
  } else if (key == "advertisingTracking") {
    profile.advertisingTracking = Tracking(value);
  } else if (key == "pushToken") {
    profile.pushToken = Text(value, key);
    // A token that is present means that the device has a push service, so an empty one is
    // refused; a device without the service leaves the key out.
    if (profile.pushToken->empty()) throw BadKey{key, "is empty"};
  } else if (key == "attribution") {
    profile.attribution = Attribution(value);
  } else if (key == "campaign") {
    profile.campaign = Text(value, key);
  } else if (key == "systemProperties") {
    profile.systemProperties = Properties(value);
  } else if (key == "remoteConfig") {
    profile.remoteConfig = RemoteConfig(value);
  } else if (key != "description") {
    throw BadKey{key, "is not a key of a device profile"};
  }
}

}  // namespace

std::optional<DesktopDeviceProfile> DesktopDeviceProfile::Read(const std::filesystem::path& file,
                                                               std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": the device profile cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, a syntax error gives a discarded value. That is not an object,
  // so the single check below covers broken JSON, an empty file and valid JSON of another type.
  const Json object = Json::parse(text.str(), nullptr, false);
  if (!object.is_object()) {
    error = file.string() + ": a device profile is a JSON object";
    return std::nullopt;
  }
  DesktopDeviceProfile profile;
  try {
    // The JSON object keeps its keys sorted, so with several bad keys the alphabetically first one
    // is reported, whatever their order in the file.
    for (const auto& [key, value] : object.items()) ReadKey(profile, key, value);
  } catch (const BadKey& bad) {
    error = file.string() + ": \"" + bad.key + "\" " + bad.what;
    // The partly filled profile is dropped here; a caller gets a complete profile or none.
    return std::nullopt;
  }
  return profile;
}

void DesktopDeviceProfile::ApplyAdvertisingIdentifier() const {
  // The pointer form of the cast gives null for a request of another kind, where the reference
  // form would throw.
  auto* request = dynamic_cast<rv::DesktopAdvertisingIdentifierRequest*>(
      &rv::CurrentAdvertisingIdentifierRequest());
  if (request == nullptr) return;
  // Limited yields supported with tracking off, Allowed turns both on, and Unsupported turns both
  // off.
  request->SetSettings({.supported = advertisingTracking != Tracking::Unsupported,
                        .trackingEnabled = advertisingTracking == Tracking::Allowed});
}

std::string DesktopDeviceProfile::Describe() const {
  // A default-built profile is the yardstick, so changing a default in the struct changes what
  // counts as a difference here too.
  const DesktopDeviceProfile desktop;
  std::string line;
  const auto add = [&line](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
  if (huaweiOnly) add("Huawei services only");
  if (!display) {
    add("no display metrics");
  } else if (display->widthPixels != desktop.display->widthPixels ||
             display->heightPixels != desktop.display->heightPixels ||
             display->xdpi != desktop.display->xdpi || display->ydpi != desktop.display->ydpi) {
    // Each side is converted to inches with its own density before the diagonal is taken: 1600 x
    // 2560 at 320 dpi is 5 by 8 inches, printed as "1600x2560 pixels, 9.43 inches".
    const double inches =
        std::hypot(display->widthPixels / display->xdpi, display->heightPixels / display->ydpi);
    std::ostringstream size;
    size.precision(2);
    size << std::fixed << display->widthPixels << "x" << display->heightPixels << " pixels, "
         << inches << " inches";
    add(size.str());
  }
  if (advertisingTracking == Tracking::Allowed) add("advertising tracking allowed");
  if (advertisingTracking == Tracking::Unsupported) add("no advertising identifier");
  if (pushToken) add("push messaging");
  // Named whenever the profile sets it, even as "organic", since without it the setting decides
  // and might say something else.
  if (attribution) add("attribution " + *attribution);
  if (!campaign.empty()) add("campaign " + campaign);
  for (const auto& [name, value] : systemProperties) add(name + "=" + value);
  if (remoteConfig == RemoteConfigStart::Fails) add("remote configuration fails to start");
  if (remoteConfig == RemoteConfigStart::Missing) add("no remote configuration");
  return line.empty() ? "the desktop" : line;
}

}  // namespace sdk
