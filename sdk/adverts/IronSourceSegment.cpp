/*
 * Build gathers the segment values from the remote configuration, the stored preferences and
 * device facts, and the helpers turn raw values into text for them. The two video counters it
 * reads are the ones MediationProvider keeps up to date.
 */
#include "sdk/adverts/IronSourceSegment.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/sdks/AdDeviceFacts.h"
#include "sdk/ConfigValueText.h"
#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/adverts/AdvertKeys.h"

namespace sdk {

std::string IronSourceSegment::CancelPercent(int showed, int canceled) {
  if (showed < 1 || canceled < 1 || canceled > showed) return "0";
  // The cast makes the division real; with integers, 1 canceled of 4 showed would give 0 instead
  // of 25.
  return ConfigValueText::FromReal(static_cast<double>(canceled) / showed * 100.0);
}

std::string IronSourceSegment::VersionText(const std::string& version) {
  std::string text;
  for (const char c : version) text += c == '.' ? std::string("dot") : std::string(1, c);
  return text;
}

std::string IronSourceSegment::AdSourceText(const std::string& source) {
  std::string text = source;
  std::erase_if(text, [](char c) { return c == '-' || c == '_' || c == ' '; });
  return text;
}

std::map<std::string, std::string> IronSourceSegment::Build() {
  std::map<std::string, std::string> values;
  const std::string name = Quokit::GetRemoteParameter(AdvertKeys::kSegmentPropertyName);
  const std::string value = Quokit::GetRemoteParameter(AdvertKeys::kSegmentPropertyValue);
  // The remote pair is added only when both halves are set. It goes in first, so a remote name
  // equal to one of the fixed names below is overwritten by the fixed value.
  if (!name.empty() && !value.empty()) values[name] = value;
  rv::World* world = rv::World::Current();
  const int showed = world ? world->prefs().GetInt(AdvertKeys::kShowedVideo, 0) : 0;
  const int canceled = world ? world->prefs().GetInt(AdvertKeys::kCanceledVideo, 0) : 0;
  values["CancelPercent"] = CancelPercent(showed, canceled);
  values["RAMMemory"] = std::to_string(rv::AdDeviceFacts::SystemMemoryMegabytes());
  values["QuokitVersion"] = VersionText(kQuokitVersion);
  // Without a stored source the key is left out altogether, not sent as empty text.
  if (world && world->prefs().HasKey(SdkKeys::kAdSource)) {
    values["AdSource"] = AdSourceText(world->prefs().GetString(SdkKeys::kAdSource));
  }
  values["FbInstalled"] = rv::AdDeviceFacts::IsFacebookInstalled() ? "TRUE" : "FALSE";
  return values;
}

}  // namespace sdk
