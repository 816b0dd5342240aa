/*
 * Passes each read and write of a preference through to the engine's store, which it asks store_
 * for anew in every call. No pointer to the store is kept between calls, so a world that ends or
 * is replaced is noticed at the next call.
 */
#include "framework/core/PrefsDataContainer.h"

#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace Halvora {

// The lambda looks up the current world when it is called, not here, so the container may be built
// before there is a world.
PrefsDataContainer::PrefsDataContainer()
    : store_([]() -> rv::PlayerPrefs* {
        rv::World* world = rv::World::Current();
        return world ? &world->prefs() : nullptr;
      }) {}

int PrefsDataContainer::GetInt(std::string_view key, int defaultValue) const {
  rv::PlayerPrefs* prefs = store_();
  return prefs ? prefs->GetInt(key, defaultValue) : defaultValue;
}

void PrefsDataContainer::SetInt(std::string_view key, int value) {
  if (rv::PlayerPrefs* prefs = store_()) prefs->SetInt(key, value);
}

float PrefsDataContainer::GetFloat(std::string_view key, float defaultValue) const {
  rv::PlayerPrefs* prefs = store_();
  return prefs ? prefs->GetFloat(key, defaultValue) : defaultValue;
}

void PrefsDataContainer::SetFloat(std::string_view key, float value) {
  if (rv::PlayerPrefs* prefs = store_()) prefs->SetFloat(key, value);
}

std::string PrefsDataContainer::GetString(std::string_view key,
                                          std::string_view defaultValue) const {
  rv::PlayerPrefs* prefs = store_();
  return prefs ? prefs->GetString(key, defaultValue) : std::string(defaultValue);
}

void PrefsDataContainer::SetString(std::string_view key, std::string_view value) {
  if (rv::PlayerPrefs* prefs = store_()) prefs->SetString(key, value);
}

bool PrefsDataContainer::HasKey(std::string_view key) const {
  rv::PlayerPrefs* prefs = store_();
  return prefs && prefs->HasKey(key);
}

void PrefsDataContainer::DeleteKey(std::string_view key) {
  if (rv::PlayerPrefs* prefs = store_()) prefs->DeleteKey(key);
}

// False means either that there was no store or that its Flush returned false; the caller cannot
// tell which.
bool PrefsDataContainer::Save() {
  rv::PlayerPrefs* prefs = store_();
  return prefs && prefs->Flush();
}

}  // namespace Halvora
