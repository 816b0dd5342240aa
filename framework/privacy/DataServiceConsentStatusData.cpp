/*
 * Keeps consent statuses in the data service's default local container and lets callers wait until
 * that container exists. Reads, writes and saves go through Container, which looks up service and
 * key afresh and yields null when either, or the container itself, is missing. Callers wait for
 * WaitForInitialization first; without a container a read answers Unknown, a write is dropped and
 * a save reports false.
 */
#include "framework/privacy/DataServiceConsentStatusData.h"

#include <stdexcept>
#include <string>

#include "framework/core/Core.h"
#include "framework/core/IDataContainer.h"
#include "framework/core/IDataService.h"
#include "framework/logging/Log.h"

namespace Halvora::Privacy {
namespace {

constexpr const char* kStoreName = "DataServiceConsentStatusData";

struct ContainerLookup {
  std::shared_ptr<IDataService> service;
  std::string key;
  // Says only that a container can be asked for; the container under the key may still be
  // uninitialised.
  bool ok() const { return service && !key.empty(); }
};

ContainerLookup LookUp() {
  ContainerLookup lookup{Core::GetService<IDataService>(), {}};
  if (!lookup.service) {
    HLOG_ERROR_FORMAT("{0} not found. Make sure Data module is installed when using '{1}'.",
                      "IDataService", kStoreName);
    return lookup;
  }
  lookup.key = lookup.service->DefaultLocalContainerKey();
  if (lookup.key.empty()) {
    HLOG_ERROR_FORMAT(
        "{0} requires '{1}' to be set. Setting/Getting status of consents will not work.",
        kStoreName, "DefaultLocalContainerKey");
  }
  return lookup;
}

}  // namespace

DataServiceConsentStatusData::DataServiceConsentStatusData() {
  if (!Core::GetService<IDataService>()) {
    throw std::runtime_error(
        "DataServiceConsentStatusData requires Data module that is not installed. Either install "
        "Data module or change '$consentStatusDataTypeName' in '$ConsentConfigNode'.");
  }
}

Utility::Task<void> DataServiceConsentStatusData::WaitForInitialization() {
  // Later calls share the first call's task, so the lookup and the subscription below happen once
  // per store.
  if (initialized_) return initialized_->GetTask();
  initialized_.emplace();
  const ContainerLookup lookup = LookUp();
  // Without a usable container the store can never become ready; waiting would hold every ask
  // forever, so it reports ready and its reads answer Unknown.
  if (!lookup.ok() || lookup.service->GetContainer(lookup.key) != nullptr) {
    initialized_->TrySetResult();
    return initialized_->GetTask();
  }
  containerInitialized_ = lookup.service->ContainerInitialized.Subscribe(
      [this, key = lookup.key](const std::string& initializedKey) {
        // The notice is raised for other containers too; only the key looked up at subscription
        // counts.
        if (initializedKey != key) return;
        // Unsubscribes before completing, so the store is not touched again after waiters have
        // been released.
        containerInitialized_.Reset();
        initialized_->TrySetResult();
      });
  return initialized_->GetTask();
}

// `use` is the verb put into the log text, as in "cannot read a consent status".
IDataContainer* DataServiceConsentStatusData::Container(const char* use) {
  const ContainerLookup lookup = LookUp();
  if (!lookup.ok()) return nullptr;
  IDataContainer* container = lookup.service->GetContainer(lookup.key);
  if (!container) {
    HLOG_ERROR_FORMAT(
        "{0} cannot {1} a consent status: the data container '{2}' is not "
        "initialised yet. Wait for WaitForInitialization first.",
        kStoreName, use, lookup.key);
  }
  return container;
}

ConsentStatus DataServiceConsentStatusData::GetConsentStatus(ConsentType type) {
  IDataContainer* container = Container("read");
  if (!container) return ConsentStatus::Unknown;
  return stored_.Read(*container, type, kStoreName).value_or(ConsentStatus::Unknown);
}

void DataServiceConsentStatusData::SetConsentStatus(ConsentType type, ConsentStatus status) {
  if (IDataContainer* container = Container("store")) {
    StoredConsentStatus::Write(*container, type, status);
  }
}

Utility::Task<bool> DataServiceConsentStatusData::SaveConsentStatuses() {
  IDataContainer* container = Container("save");
  // The save has already run when the task is returned; without a container Save is skipped and
  // the answer is false.
  return Utility::Task<bool>::FromResult(container != nullptr && container->Save());
}

}  // namespace Halvora::Privacy
