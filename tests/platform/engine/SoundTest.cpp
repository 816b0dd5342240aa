/*
 * Checks sound from the request to the samples. A recording player installed in a test world notes
 * the shape and the clocks of each play, so calls and button clicks can be checked without audio
 * output. The synthesiser is tested apart from that: length, loudness, quiet ends, repeatability
 * and difference between shapes are measured on the raw samples. The bank must hold the same
 * samples as direct synthesis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/Sound.h"
#include "platform/engine/SoundSynth.h"
#include "platform/engine/UiButton.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

std::vector<SoundShape> AllShapes() {
  std::vector<SoundShape> shapes;
  // Relies on the shapes being numbered from 0 without gaps up to the count.
  for (int i = 0; i < kSoundShapeCount; ++i) shapes.push_back(static_cast<SoundShape>(i));
  return shapes;
}

TEST(SoundPlayerTest, RecordsEveryPlayWithTheWorldsClocks) {
  test::TestWorld world;
  auto& recorder = static_cast<RecordingSoundPlayer&>(
      InstallSoundPlayer(*world, std::make_unique<RecordingSoundPlayer>()));
  world->time().SetTimeScale(0.5f);
  world.Tick(0.1, 3);
  // Read before the play, because the next tick moves the clock. At scale 0.5 the three ticks give
  // about 0.15 game seconds against 0.3 real ones.
  const float gameTime = world->time().time();
  PlaySound(*world, SoundShape::Crunch);
  world.Tick(0.1);
  PlaySound(SoundShape::Click);  // the current world
  PlaySound(SoundShape::Click);

  ASSERT_EQ(recorder.played().size(), 3u);
  const PlayedSound& first = recorder.played()[0];
  EXPECT_EQ(first.shape, SoundShape::Crunch);
  EXPECT_NEAR(first.realTime, 0.3, 1e-9);
  EXPECT_GT(gameTime, 0.0f);
  EXPECT_FLOAT_EQ(first.gameTime, gameTime);
  // One frame has passed since the first play, hence the minus one.
  EXPECT_EQ(first.frame, world->time().frameCount() - 1);
  EXPECT_EQ(recorder.played()[1].shape, SoundShape::Click);
  EXPECT_NEAR(recorder.played()[2].realTime, 0.4, 1e-9);
  EXPECT_EQ(recorder.Count(SoundShape::Click), 2);
  EXPECT_EQ(recorder.Count(SoundShape::Fanfare), 0);
  EXPECT_EQ(recorder.total(), 3);

  recorder.Clear();
  EXPECT_TRUE(recorder.played().empty());
  // Clearing resets the counts as well as the list of plays.
  EXPECT_EQ(recorder.Count(SoundShape::Click), 0);
}

TEST(SoundPlayerTest, AWorldWithoutAPlayerIsSilentAndKeepsItsFirstPlayer) {
  test::TestWorld world;
  EXPECT_EQ(FindSoundPlayer(*world), nullptr);
  PlaySound(*world, SoundShape::Fanfare);  // nothing to play through, nothing happens

  SoundPlayer& first = InstallSoundPlayer(*world, std::make_unique<RecordingSoundPlayer>());
  EXPECT_EQ(FindSoundPlayer(*world), &first);
  // A second player is refused with an exception, and the reference to the first stays valid.
  EXPECT_THROW(InstallSoundPlayer(*world, std::make_unique<RecordingSoundPlayer>()),
               std::logic_error);
  EXPECT_EQ(FindSoundPlayer(*world), &first);
}

TEST(SoundPlayerTest, ARecordingKeepsTheLatestPlaysAndCountsThemAll) {
  test::TestWorld world;
  // With room for two, the third play pushes out the first Chime. The list is then Splash, Chime,
  // while Count still gives 2 for Chime and the total is 3.
  RecordingSoundPlayer recorder(2);
  for (SoundShape shape : {SoundShape::Chime, SoundShape::Splash, SoundShape::Chime}) {
    recorder.Play(shape, world->time());
  }
  ASSERT_EQ(recorder.played().size(), 2u);
  EXPECT_EQ(recorder.played().front().shape, SoundShape::Splash);
  EXPECT_EQ(recorder.played().back().shape, SoundShape::Chime);
  EXPECT_EQ(recorder.Count(SoundShape::Chime), 2);
  EXPECT_EQ(recorder.total(), 3);
  // Many plays later the record still holds exactly the latest two, in order.
  std::vector<SoundShape> all = {SoundShape::Chime, SoundShape::Splash, SoundShape::Chime};
  for (int i = 0; i < 9; ++i) {
    const SoundShape shape = i % 3 == 0 ? SoundShape::Click : SoundShape::Fanfare;
    recorder.Play(shape, world->time());
    all.push_back(shape);
    ASSERT_EQ(recorder.played().size(), 2u);
    // The list starts with three shapes, so the index two from the end is valid from the first
    // round on.
    EXPECT_EQ(recorder.played()[0].shape, all[all.size() - 2]) << "after play " << all.size();
    EXPECT_EQ(recorder.played()[1].shape, all.back()) << "after play " << all.size();
  }
}

TEST(SoundPlayerTest, AButtonClicksAudiblyOnlyWhenItIsPressed) {
  test::TestWorld world;
  auto& recorder = static_cast<RecordingSoundPlayer&>(
      InstallSoundPlayer(*world, std::make_unique<RecordingSoundPlayer>()));
  auto& button = world->CreateGameObject("Button").AddComponent<UiButton>();
  ASSERT_TRUE(button.OnPointerClick());
  EXPECT_EQ(recorder.Count(SoundShape::Click), 1);
  button.SetInteractable(false);
  // A button that is not interactable reports the click as unhandled and plays nothing, so the
  // total stays at 1.
  ASSERT_FALSE(button.OnPointerClick());
  EXPECT_EQ(recorder.total(), 1);
}

TEST(SoundSynthTest, EveryShapeIsAShortBoundedSoundWithQuietEnds) {
  std::set<std::string_view> names;
  for (SoundShape shape : AllShapes()) {
    const std::string name(SoundShapeName(shape));
    names.insert(SoundShapeName(shape));
    const std::vector<float> samples = SynthesizeSound(shape, kSoundSampleRate);
    const double seconds = static_cast<double>(samples.size()) / kSoundSampleRate;
    EXPECT_GE(seconds, 0.02) << name;
    EXPECT_LE(seconds, 0.6) << name;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // The small slack allows for float rounding at the 0.8 ceiling; the floor of 0.3 keeps a shape
    // from being almost silent.
    EXPECT_LE(peak, 0.8f + 1e-6f) << name;
    EXPECT_GE(peak, 0.3f) << name;
    // A sound that starts or stops far from zero makes an audible click, so both ends must be near
    // it.
    EXPECT_LT(std::abs(samples.front()), 0.01f) << name;
    EXPECT_LT(std::abs(samples.back()), 0.01f) << name;
    EXPECT_EQ(SynthesizeSound(shape, kSoundSampleRate), samples)
        << name << " differs between calls";
    const std::vector<float> at44k = SynthesizeSound(shape, 44100);
    // The length in seconds must not depend on the sample rate, give or take a millisecond.
    EXPECT_NEAR(static_cast<double>(at44k.size()) / 44100, seconds, 0.001) << name;
  }
  // The set drops duplicates, so a size equal to the shape count means the names are distinct.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kSoundShapeCount));
  EXPECT_EQ(SoundShapeName(static_cast<SoundShape>(200)), "unknown");
}

// Pearson correlation over the common start of two sounds.
double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  // Sounds differ in length, so only the part they share is compared.
  const std::size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  // Loudness cancels out: if b is twice a, the result is 2aa / sqrt(aa * 4aa) = 1. A silent sound
  // gives 0 instead of a division by zero.
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

TEST(SoundSynthTest, NoTwoShapesSoundAlike) {
  const SoundBank bank;
  for (SoundShape a : AllShapes()) {
    for (SoundShape b : AllShapes()) {
      // Takes each pair once and skips comparing a shape with itself, which would give 1.
      if (a >= b) continue;
      const std::vector<float> first(bank.samples(a).begin(), bank.samples(a).end());
      const std::vector<float> second(bank.samples(b).begin(), bank.samples(b).end());
      // The absolute value matters because an inverted copy scores -1 and still sounds the same.
      EXPECT_LT(std::abs(Correlation(first, second)), 0.3)
          << SoundShapeName(a) << " and " << SoundShapeName(b);
    }
  }
}

TEST(SoundSynthTest, TheBankHoldsEachShapesSamples) {
  const SoundBank bank(44100);
  EXPECT_EQ(bank.sampleRate(), 44100);
  for (SoundShape shape : AllShapes()) {
    const std::vector<float> expected = SynthesizeSound(shape, 44100);
    // Passing both end iterators makes the comparison fail on different lengths too.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bank.samples(shape).begin(),
                           bank.samples(shape).end()))
        << SoundShapeName(shape);
  }
  // A value outside the enum yields an empty range rather than an error, whereas a sample rate as
  // low as 100 is refused by throwing.
  EXPECT_TRUE(bank.samples(static_cast<SoundShape>(200)).empty());
  EXPECT_THROW(SynthesizeSound(SoundShape::Click, 100), std::invalid_argument);
}

}  // namespace
}  // namespace rv
