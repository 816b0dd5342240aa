/*
 * Checks single haptic pulses, rate-limited ones, the six-pulse success series and the desktop
 * device that records them. The fixture installs its own device and moves the clock by hand, so
 * each test knows the exact time of a call. Limited pulses are measured in game time, the success
 * series in real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/HapticUtil.h"
#include "platform/android/DesktopHaptics.h"
#include "platform/engine/Console.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::HapticKind;

// Records the real time of every pulse.
class TimedHaptics final : public rv::IHaptics {
 public:
  // Holds a reference, so the world must outlive this object.
  explicit TimedHaptics(const rv::World& world) : world_(world) {}
  void Pulse(HapticKind) override { times.push_back(world_.time().realtimeSinceStartup()); }
  std::vector<double> times;

 private:
  const rv::World& world_;
};

class HapticUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = rv::InstallHaptics(&device);
    world.Tick(0.0);  // past the first frame, whose clock reads 0 throughout
  }
  // Puts the earlier device back before `device` is destroyed, so no pointer to it stays
  // installed.
  void TearDown() override { rv::InstallHaptics(previous_); }

  rv::test::TestWorld world;
  rv::DesktopHaptics device;

 private:
  rv::IHaptics* previous_ = nullptr;
};

TEST_F(HapticUtilTest, HapticPulsesTheInstalledDeviceAndTheDesktopOneWritesALine) {
  HapticUtil::Haptic(HapticKind::MediumImpact);

  EXPECT_EQ(device.pulses(), (std::vector<HapticKind>{HapticKind::MediumImpact}));
  EXPECT_EQ(world.console.Count(rv::LogChannel::Info, "haptic: medium impact"), 1);
}

TEST_F(HapticUtilTest, LimitedPulseNeedsTheFrequencyOfGameTimeSinceTheLastOne) {
  world.Tick(0.05);
  // At 0.05 s less than 0.1 s has passed since 0, so nothing pulses.
  HapticUtil::LimitedHaptic(0.1f, HapticKind::LightImpact);  // the timer starts at 0
  EXPECT_TRUE(device.pulses().empty());

  world.Tick(0.25);
  // At 0.30 s this pulses and restarts the timer; at 0.35 s the next call is refused.
  HapticUtil::LimitedHaptic(0.1f, HapticKind::LightImpact);
  world.Tick(0.05);
  HapticUtil::LimitedHaptic(0.1f, HapticKind::LightImpact);
  EXPECT_EQ(device.pulses().size(), 1u);

  world.Tick(0.06);
  // At 0.41 s, 0.11 s have passed since the pulse at 0.30 s. Had the refused call restarted the
  // timer, only 0.06 s would count and this would fail.
  HapticUtil::LimitedHaptic(0.1f, HapticKind::LightImpact);
  EXPECT_EQ(device.pulses().size(), 2u);
}

TEST_F(HapticUtilTest, LimitedPulsesShareOneTimerAcrossCallersAndKinds) {
  // Three frames bring the clock to 0.75 s, enough for the 0.5 s limit.
  world.Tick(0.25, 3);
  HapticUtil::LimitedHaptic(0.5f, HapticKind::LightImpact);  // debris
  world.Tick(0.05);
  // Only 0.05 s after the other caller's pulse, so it is refused although its kind differs.
  HapticUtil::LimitedHaptic(0.1f, HapticKind::MediumImpact);  // laser

  EXPECT_EQ(device.pulses(), (std::vector<HapticKind>{HapticKind::LightImpact}));
}

TEST_F(HapticUtilTest, LimitedPulseTimerIsGameTime) {
  world.Tick(0.25);
  HapticUtil::LimitedHaptic(0.1f, HapticKind::LightImpact);
  world->time().SetTimeScale(0.0f);
  // One second of real time passes, but game time stands still at scale 0, so the second call is
  // refused.
  world.Tick(0.25, 4);
  HapticUtil::LimitedHaptic(0.1f, HapticKind::LightImpact);

  EXPECT_EQ(device.pulses().size(), 1u);
}

TEST_F(HapticUtilTest, TheStandInKeepsTheLastPulsesAndWritesLinesOnlyWhenRead) {
  rv::CapturingConsole console;
  for (std::size_t i = 0; i < rv::DesktopHaptics::kRecorded; ++i)
    device.Pulse(HapticKind::LightImpact);
  // One pulse more than the record holds drops the oldest. The lines are not capped, so kRecorded
  // + 1 are counted.
  device.Pulse(HapticKind::Success);
  ASSERT_EQ(device.pulses().size(), rv::DesktopHaptics::kRecorded);
  EXPECT_EQ(device.pulses().back(), HapticKind::Success);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "haptic: "),
            static_cast<int>(rv::DesktopHaptics::kRecorded) + 1);

  // A sink that reads only warnings and errors gets no line, and none is composed.
  struct WarningsOnly final : rv::ConsoleSink {
    void Write(const rv::ConsoleMessage&) override { ++lines; }
    bool Wants(rv::LogChannel channel) const override { return channel != rv::LogChannel::Info; }
    int lines = 0;
  } quiet;
  rv::ConsoleSink* previous = rv::Console::SetSink(&quiet);
  EXPECT_FALSE(rv::Console::Wants(rv::LogChannel::Info));
  EXPECT_TRUE(rv::Console::Wants(rv::LogChannel::Warning));
  device.Pulse(HapticKind::MediumImpact);
  rv::Console::Info("dropped");
  rv::Console::SetSink(previous);
  EXPECT_EQ(quiet.lines, 0);
  EXPECT_EQ(device.pulses().back(), HapticKind::MediumImpact);
}

TEST_F(HapticUtilTest, SuccessIsSixPulsesAQuarterSecondOfRealTimeApart) {
  TimedHaptics timed(*world);
  rv::InstallHaptics(&timed);
  // Steps of 0.125 s are exact in binary, so the recorded times can be compared for equality.
  world.Tick(0.125);
  world->time().SetTimeScale(0.0f);

  HapticUtil::SuccessHaptic(HapticKind::Success);
  EXPECT_TRUE(timed.times.empty()) << "queued, never pulsed inside the call";
  // Sixteen frames reach 2.125 s, well past the last pulse at 1.375 s, so a seventh would be
  // noticed.
  world.Tick(0.125, 16);

  // The first on the next pass, then every 0.25 s from the call (at 0.125 s).
  EXPECT_EQ(timed.times, (std::vector<double>{0.25, 0.375, 0.625, 0.875, 1.125, 1.375}));
}

}  // namespace
}  // namespace game
