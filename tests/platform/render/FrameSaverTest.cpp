#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/FrameSaver.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngWriter.h"
#include "tests/support/TestWorld.h"

// Frames saved while drawing goes on: every file asked for is complete once the saver or the
// writer says it is done, in the order asked, with exactly the pixels that were drawn.
namespace rv {
namespace {

constexpr glm::ivec2 kSize{64, 48};

class SavedFiles : public ::testing::Test {
 protected:
  SavedFiles() : folder_(std::filesystem::temp_directory_path() / ("rv-saved-" + Unique())) {
    std::filesystem::create_directories(folder_);
  }
  ~SavedFiles() override { std::filesystem::remove_all(folder_); }

  static std::string Unique() {
    return std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  std::filesystem::path File(int number) const {
    return folder_ / ("frame-" + std::to_string(number) + ".png");
  }
  // The decoded file (RGBA, top row first); empty when it is not a whole PNG.
  static std::vector<std::uint8_t> Decode(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) return {};
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return rgba;
  }
  bool NoPartialFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().extension() != ".png") return false;
    }
    return true;
  }

  std::filesystem::path folder_;
};

TEST_F(SavedFiles, WriterFinishesEveryFileInOrderAndReportsTheOneItCannotWrite) {
  std::vector<PngWriter::Result> results;
  {
    PngWriter writer;
    for (int i = 0; i < 4; ++i) {
      std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize.x) * kSize.y * 4,
                                     static_cast<std::uint8_t>(40 * i));
      writer.Write(i == 2 ? folder_ / "no-such-folder" / "x.png" : File(i), kSize.x, kSize.y,
                   std::move(rgba));
    }
    results = writer.Finish();
    // Files queued after a Finish are still written before the writer goes.
    writer.Write(File(9), 1, 1, {1, 2, 3, 4});
  }
  ASSERT_EQ(results.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].written, i != 2);
    if (i == 2) continue;
    EXPECT_EQ(results[i].file, File(i));
    const std::vector<std::uint8_t> decoded = Decode(File(i));
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(kSize.x) * kSize.y * 4);
    EXPECT_EQ(decoded[5], 40 * i);
  }
  EXPECT_EQ(Decode(File(9)), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_TRUE(NoPartialFiles());
}

TEST_F(SavedFiles, SaverWritesTheFramesAsDrawnWhileLaterFramesAreDrawn) {
  const std::array<Color, 3> backgrounds{
      Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f}};
  std::vector<std::vector<std::uint8_t>> drawn;
  std::vector<std::filesystem::path> reported;
  {
    OffscreenContext context(kSize);
    FrameRenderer renderer;
    test::TestWorld world;
    Camera& camera = world->CreateGameObject("Eye").AddComponent<Camera>();
    FrameSaver saver;
    for (int i = 0; i < 3; ++i) {
      camera.backgroundColor = backgrounds[i];
      context.Bind();
      renderer.Draw(*world, kSize);
      saver.Save(kSize, File(i), [&](const std::filesystem::path& file, bool written) {
        EXPECT_TRUE(written) << file;
        reported.push_back(file);
      });
      drawn.emplace_back();
      context.ReadPixels(drawn.back());
      saver.Poll();
    }
    // The saver goes with the context still current: it waits for what is left.
  }
  EXPECT_EQ(reported, (std::vector<std::filesystem::path>{File(0), File(1), File(2)}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Uniform frames: rows bottom to top and top to bottom read the same.
    EXPECT_EQ(Decode(File(i)), drawn[i]);
  }
  EXPECT_TRUE(NoPartialFiles());
}

}  // namespace
}  // namespace rv
