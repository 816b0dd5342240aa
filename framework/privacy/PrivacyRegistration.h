#pragma once

namespace Halvora::Privacy {

// Makes the privacy module's implementations known by name, so that the "consent" node can
// name them: the view PrivacyPolicyView, the stores PreferencesConsentStatusData and
// DataServiceConsentStatusData, and the platform's PlatformAdvertisingIdentifierStatusData.
// Each is registered under "Halvora.Privacy.<Type>" with "Privacy.<Type>" and "<Type>" as
// aliases. Call once at start-up, before the framework starts. Main thread only.
void RegisterPrivacyImplementations();

}  // namespace Halvora::Privacy
