/*
 * Fills one ImplementationRegistry per interface with factories that make a new object on each
 * call, deriving both aliases from the full name.
 */
#include "framework/privacy/PrivacyRegistration.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ImplementationRegistry.h"
#include "framework/privacy/DataServiceConsentStatusData.h"
#include "framework/privacy/PlatformAdvertisingIdentifierStatusData.h"
#include "framework/privacy/PreferencesConsentStatusData.h"
#include "framework/privacy/PrivacyPolicyView.h"

namespace Halvora::Privacy {
namespace {

template <class Interface, class Implementation>
void Register(const std::string& fullName) {
  // For "Halvora.Privacy.PrivacyPolicyView" the last dot is at 15, so the text from 16 on,
  // "PrivacyPolicyView", is kept. A name without a dot is kept whole: rfind gives npos, and npos +
  // 1 wraps to 0.
  const std::string typeName = fullName.substr(fullName.rfind('.') + 1);
  ImplementationRegistry<Interface>::Instance().Register(
      fullName, {"Privacy." + typeName, typeName},
      [] { return std::make_unique<Implementation>(); });
}

}  // namespace

void RegisterPrivacyImplementations() {
  Register<IConsentView, PrivacyPolicyView>(PrivacyPolicyView::kFullName);
  Register<IConsentStatusData, PreferencesConsentStatusData>(
      PreferencesConsentStatusData::kFullName);
  Register<IConsentStatusData, DataServiceConsentStatusData>(
      DataServiceConsentStatusData::kFullName);
  Register<IAdvertisingIdentifierStatusData, PlatformAdvertisingIdentifierStatusData>(
      PlatformAdvertisingIdentifierStatusData::kFullName);
}

}  // namespace Halvora::Privacy
