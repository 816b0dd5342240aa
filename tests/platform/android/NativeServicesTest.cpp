/*
 * Checks that haptics, locale and package manager belong to the current world: a newly made world
 * starts with its own, and the outer world's return once the inner one is gone. Installing hands
 * back the service it replaced, which is how the test gets hold of the built-in haptics.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/android/DesktopHaptics.h"
#include "platform/android/DesktopPackageManager.h"
#include "platform/android/DeviceLocale.h"
#include "platform/android/PackageManager.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

// Gives the test a locale service whose address can be told apart from the built-in one.
class FixedLocale final : public IDeviceLocale {
 public:
  std::optional<DeviceLocaleInfo> GetDefault() override { return DeviceLocaleInfo{"de", "DE"}; }
};

TEST(NativeServicesTest, EachWorldHasItsOwnServicesAndBuiltInStandIns) {
  test::TestWorld first;
  DesktopHaptics installed;
  FixedLocale locale;
  DesktopPackageManager packages({"com.other.game"});
  IHaptics* firstBuiltIn = InstallHaptics(&installed);
  InstallDeviceLocale(&locale);
  // Null shows that a world starts without a package manager, unlike haptics.
  EXPECT_EQ(InstallPackageManager(&packages), nullptr);
  CurrentHaptics().Pulse(HapticKind::Success);
  {
    test::TestWorld second;
    EXPECT_NE(&CurrentHaptics(), &installed);
    EXPECT_NE(&CurrentHaptics(), firstBuiltIn);
    EXPECT_NE(&CurrentDeviceLocale(), &locale);
    EXPECT_EQ(InstalledPackageManager(), nullptr);
    CurrentHaptics().Pulse(HapticKind::Failure);
    // The cast relies on the built-in haptics being a DesktopHaptics; its list holds only the
    // inner world's pulse.
    EXPECT_EQ(static_cast<DesktopHaptics&>(CurrentHaptics()).pulses(),
              std::vector<HapticKind>{HapticKind::Failure});
  }
  EXPECT_EQ(&CurrentHaptics(), &installed);
  EXPECT_EQ(installed.pulses(), std::vector<HapticKind>{HapticKind::Success});
  EXPECT_EQ(&CurrentDeviceLocale(), &locale);
  EXPECT_EQ(InstalledPackageManager(), &packages);

  // Installing null brings back the built-in service.
  EXPECT_EQ(InstallHaptics(nullptr), &installed);
  EXPECT_EQ(&CurrentHaptics(), firstBuiltIn);
}

TEST(NativeServicesTest, InstallingNeedsAWorld) {
  DesktopHaptics haptics;
  EXPECT_THROW(InstallHaptics(&haptics), std::logic_error);
  DesktopPackageManager packages;
  EXPECT_THROW(InstallPackageManager(&packages), std::logic_error);
  EXPECT_EQ(InstalledPackageManager(), nullptr);
  CurrentHaptics().Pulse(HapticKind::Selection);  // the built-in one still answers
}

}  // namespace
}  // namespace rv
