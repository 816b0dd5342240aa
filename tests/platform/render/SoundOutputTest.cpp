/*
 * Checks sound from the mixing arithmetic up to what an audio device receives. The mixer tests
 * call Mix themselves, so voices and counters move on only when a test asks for frames. The player
 * tests choose an SDL audio driver through environment variables, which must be set before the
 * player opens, and then wait while the device does the mixing. The last two cover the recording
 * player that stands in when no driver opens or sound is muted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/RecordingSoundPlayer.h"
#include "platform/engine/SoundSynth.h"
#include "platform/render/SdlSoundPlayer.h"
#include "platform/render/SoundMixer.h"
#include "tests/support/TestWorld.h"

namespace rv {
namespace {

constexpr int kStereo = 2;

std::vector<float> MixFrames(SoundMixer& mixer, std::size_t frames) {
  // The filler 123 is far outside the mixer's range, so a sample that Mix leaves unwritten shows
  // up in Peak instead of passing for silence.
  std::vector<float> out(frames * kStereo, 123.0f);
  mixer.Mix(out, kStereo);
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

class SoundMixerTest : public ::testing::Test {
 protected:
  SoundBank bank;
  SoundMixer mixer{bank};
};

TEST_F(SoundMixerTest, PlaysARequestOnEveryChannelToItsEndThenFallsSilent) {
  EXPECT_EQ(Peak(MixFrames(mixer, 256)), 0.0f);
  ASSERT_TRUE(mixer.Request(SoundShape::Click));
  const auto click = bank.samples(SoundShape::Click);
  const std::vector<float> out = MixFrames(mixer, click.size() + 100);
  EXPECT_EQ(mixer.started(), 1u);
  EXPECT_EQ(mixer.finished(), 1u);
  for (std::size_t i = 0; i < click.size(); ++i) {
    ASSERT_FLOAT_EQ(out[2 * i], SoundMixer::kVoiceGain * click[i]) << "frame " << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << "frame " << i;
  }
  EXPECT_EQ(Peak({out.begin() + 2 * click.size(), out.end()}), 0.0f);
}

TEST_F(SoundMixerTest, VoicesAddUpAndTheSumStaysInRange) {
  mixer.Request(SoundShape::Chime);
  mixer.Request(SoundShape::Chime);
  const std::vector<float> two = MixFrames(mixer, 200);
  const auto chime = bank.samples(SoundShape::Chime);
  // Both chimes start in the same Mix call, so frame 150, at index 300 on the left channel, holds
  // exactly twice one voice.
  EXPECT_FLOAT_EQ(two[2 * 150], 2 * SoundMixer::kVoiceGain * chime[150]);

  for (int i = 0; i < 20; ++i) mixer.Request(SoundShape::Crunch);
  const std::vector<float> crowd = MixFrames(mixer, 4000);
  EXPECT_EQ(mixer.started(), 22u);  // voices were taken over, none refused
  EXPECT_LE(Peak(crowd), 1.0f);
  EXPECT_GT(Peak(crowd), 0.9f);
}

TEST_F(SoundMixerTest, AFullRingDropsRequestsUntilTheMixerTakesThem) {
  for (std::size_t i = 0; i < SoundMixer::kRequestSlots; ++i) {
    ASSERT_TRUE(mixer.Request(SoundShape::Click)) << i;
  }
  EXPECT_FALSE(mixer.Request(SoundShape::Click));
  // One Mix call takes every waiting request, even when it mixes only 16 frames, and so frees the
  // whole ring.
  MixFrames(mixer, 16);
  EXPECT_EQ(mixer.started(), SoundMixer::kRequestSlots);
  EXPECT_TRUE(mixer.Request(SoundShape::Click));
}

TEST_F(SoundMixerTest, RequestsFromAnotherThreadAllReachTheMixer) {
  constexpr int kRequests = 500;
  std::thread requester([&] {
    // The count grows only on an accepted request. A refusal means the ring is full, so the thread
    // yields and tries again until the mixing loop below makes room.
    for (int sent = 0; sent < kRequests;) {
      if (mixer.Request(SoundShape::Click))
        ++sent;
      else
        std::this_thread::yield();
    }
  });
  std::vector<float> out(64 * kStereo);
  while (mixer.started() < kRequests) mixer.Mix(out, kStereo);
  requester.join();
  EXPECT_EQ(mixer.started(), static_cast<std::uint64_t>(kRequests));
}

// Sets an environment variable for the test's duration.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

// Polls every 2 ms for up to 20 seconds. The condition is checked before the deadline, so one that
// already holds succeeds without sleeping.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(SdlSoundPlayerTest, TheDummyDriverOpensADeviceThatPlaysRequests) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string why;
  auto player = SdlSoundPlayer::Open(why);
  ASSERT_NE(player, nullptr) << why;
  test::TestWorld world;
  player->Play(SoundShape::Click, world->time());
  // Nothing here calls Mix, so a finished voice shows that the open device pulls the sound by
  // itself.
  EXPECT_TRUE(WaitFor([&] { return player->mixer().finished() == 1; }));
}

TEST(SdlSoundPlayerTest, TheMixReachesTheOutput) {
  const auto file =
      std::filesystem::temp_directory_path() / ("rv_sound_" + std::to_string(::getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv path("SDL_DISKAUDIOFILE", file.string());
  std::string why;
  auto player = SdlSoundPlayer::Open(why);
  ASSERT_NE(player, nullptr) << why;
  test::TestWorld world;
  player->Play(SoundShape::Chime, world->time());
  ASSERT_TRUE(WaitFor([&] { return player->mixer().finished() == 1; }));
  player.reset();  // closes the file

  std::ifstream in(file, std::ios::binary);
  std::vector<float> written;
  float sample = 0.0f;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) written.push_back(sample);
  std::filesystem::remove(file);
  const auto first =
      std::find_if(written.begin(), written.end(), [](float s) { return s != 0.0f; });
  ASSERT_NE(first, written.end()) << "only silence reached the output";
  // This bank must use the player's sample rate, or its samples would not line up with the written
  // ones.
  const SoundBank bank(SdlSoundPlayer::kSampleRate);
  const auto chime = bank.samples(SoundShape::Chime);
  // Rounds the index down to a whole stereo frame, then steps back one: 1027 / 2 * 2 - 2 is 1024.
  // The step back takes the chime's frame 0 to be zero, so that the first non-zero sample belongs
  // to frame 1.
  const auto start = static_cast<std::size_t>(first - written.begin()) / 2 * 2 - 2;
  ASSERT_GE(written.size(), start + 2 * chime.size());
  for (std::size_t i = 0; i < chime.size(); i += 97) {
    ASSERT_FLOAT_EQ(written[start + 2 * i], SoundMixer::kVoiceGain * chime[i]) << "frame " << i;
  }
}

TEST(SdlSoundPlayerTest, WithoutAnOutputOneLineSaysSoundIsOff) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  CapturingConsole console;
  auto player = OpenSoundOutput(false);
  ASSERT_NE(dynamic_cast<RecordingSoundPlayer*>(player.get()), nullptr);
  EXPECT_EQ(console.messages().size(), 1u);
  EXPECT_EQ(console.Count(LogChannel::Warning, "sound is off"), 1);
  EXPECT_EQ(console.Count(LogChannel::Error), 0);
}

TEST(SdlSoundPlayerTest, MutedOpensNoOutputAndSaysNothing) {
  // This driver would open, so getting the recording player here is due to the mute argument
  // alone.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  CapturingConsole console;
  auto player = OpenSoundOutput(true);
  EXPECT_NE(dynamic_cast<RecordingSoundPlayer*>(player.get()), nullptr);
  EXPECT_TRUE(console.messages().empty());
}

}  // namespace
}  // namespace rv
