/*
 * Holds the OpenGL passes to exactly the results of the CPU passes, and checks how painting falls
 * back when OpenGL cannot be used. The comparison tests run the CPU side first, then create an
 * off-screen context and repeat the same work there, skipping if no context can be made. One
 * compares a whole pointer stroke frame by frame, the other calls the passes directly, without a
 * world. The fallback tests cover an unknown shader name, no current context and contexts that
 * lack a needed feature.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/painting/CpuPaintPasses.h"
#include "minigames/painting/PaintSystem.h"
#include "minigames/painting/gl/GlPaintPasses.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderError.h"
#include "tests/minigames/painting/PaintRig.h"

namespace minigames::test {
namespace {

// What one frame leaves behind at each stage: the cut brush, both masks and both counts. Comparing
// all of them shows at which stage two backends part.
struct FrameResult {
  std::vector<glm::vec4> brush;
  std::vector<int> left;
  std::vector<int> right;
  int leftCount = 0;
  int rightCount = 0;
};

// Pointer positions of one scripted stroke: inside each quad, across the seam between them, over
// their edges, off the screen's corner and over the background alone, at whole and fractional
// pixels.
const std::vector<glm::vec2> kStroke = {{16, 32}, {24, 30},        {30, 20}, {32, 32},
                                        {33, 47}, {47.5f, 31.25f}, {60, 44}, {63, 63},
                                        {0, 0},   {5, 5},          {40, 10}, {12.75f, 47.5f}};

std::vector<FrameResult> RunStroke(PaintRig& rig) {
  std::vector<FrameResult> frames;
  for (const glm::vec2 point : kStroke) {
    // The pointer is never released between points, so paint builds up, and a mask difference in
    // one frame can show again in the later ones.
    rig.HoldAt(point);
    FrameResult frame;
    rig.passes().ReadBrush(frame.brush);
    frame.left = rig.MaskAlpha(*rig.left);
    frame.right = rig.MaskAlpha(*rig.right);
    frame.leftCount = rig.leftCounter->Count();
    frame.rightCount = rig.rightCounter->Count();
    frames.push_back(std::move(frame));
  }
  return frames;
}

TEST(PaintingGpu, OpenGlPassesGiveTheSameBrushMasksAndCountsAsTheCpuPasses) {
  std::vector<FrameResult> cpu;
  {
    // The block ends this rig before the next one starts, because the list of pictures is static
    // and two live rigs would share it.
    PaintRig rig(std::make_unique<minigames::CpuPaintPasses>());
    cpu = RunStroke(rig);
  }
  // Declared outside the block below, so the context outlives the rig and is still there when the
  // OpenGL passes are destroyed.
  std::unique_ptr<rv::OffscreenContext> context;
  try {
    context = std::make_unique<rv::OffscreenContext>(glm::ivec2(16, 16));
  } catch (const rv::RenderError& error) {
    GTEST_SKIP() << "no EGL device for off-screen OpenGL: " << error.what();
  }
  std::vector<FrameResult> gpu;
  {
    // Makes the OpenGL passes available to worlds that choose for themselves; it has to come
    // before the rig, which installs none of its own.
    minigames::GlPaintPasses::Offer();
    PaintRig rig;  // the world chooses: a context is current
    ASSERT_EQ(rig.passes().backend(), "opengl") << context->rendererName();
    EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Error), 0);
    gpu = RunStroke(rig);
  }
  ASSERT_EQ(gpu.size(), cpu.size());
  bool painted = false;
  for (std::size_t f = 0; f < cpu.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_EQ(gpu[f].brush.size(), cpu[f].brush.size());
    // Compared exactly, without a tolerance. The assertion stops at the first differing texel
    // instead of reporting thousands.
    for (std::size_t i = 0; i < cpu[f].brush.size(); ++i)
      ASSERT_EQ(gpu[f].brush[i], cpu[f].brush[i]) << "brush texel " << i;
    EXPECT_EQ(gpu[f].left, cpu[f].left);
    EXPECT_EQ(gpu[f].right, cpu[f].right);
    EXPECT_EQ(gpu[f].leftCount, cpu[f].leftCount);
    EXPECT_EQ(gpu[f].rightCount, cpu[f].rightCount);
    painted = painted || cpu[f].leftCount > 0;
  }
  // Two backends that painted nothing would agree as well, so the stroke must have left paint on
  // both pictures.
  EXPECT_TRUE(painted);
  EXPECT_GT(cpu.back().rightCount, 0);
}

// Samplings of a 256 x 256 mask from one sample up to one more than the texels, one per texel
// among them. (Mesa's software renderer ends shader loops after about 65,000 steps, so far finer
// samplings are not countable there.)
constexpr int kMaskSize = 256;
// The test below reads index 5 as the sampling with one sample per texel, so kMaskSize has to keep
// that place.
const int kSamplings[] = {1, 3, 16, 100, 255, kMaskSize, 257};

// The counts of a mask that one stamp of the brush half painted, at every sampling.
std::vector<int> CountsOfAStampedMask(minigames::PaintPasses& passes) {
  minigames::PaintCaptureItem quad;
  quad.mesh = rv::PrimitiveMesh::Quad;
  quad.model = glm::mat4(2.0f);
  // glm::mat4(2.0f) puts 2 on the whole diagonal, w included. Resetting the last column leaves a
  // plain scale by 2 with no shift.
  quad.model[3] = glm::vec4(0, 0, 0, 1);
  quad.objectId = 5.0f;
  passes.Capture({glm::mat4(1.0f), {kMaskSize, kMaskSize}}, std::span(&quad, 1));
  rv::Material brush("Painting/BrushCut");
  // The brush starts at (0.3, 0.35) and is 0.3 wide and high, so it covers 0.3 to 0.6 across and
  // 0.35 to 0.65 up the capture.
  brush.SetVector("_OffsetScale", {0.3f, 0.35f, 0.3f, 0.3f});
  passes.CutBrush(brush, 64);
  rv::Texture mask("mask", kMaskSize, kMaskSize);
  passes.Clear(mask);
  rv::Material uvPass("Painting/UVPass");
  // Must equal the quad's objectId above, or the stamp would not take the captured pixels as this
  // mask's own.
  uvPass.SetFloat("_ObjectID", 5.0f);
  uvPass.SetFloat("_Tolerance", 0.0001f);
  // The same 64 that CutBrush was given, so that the stamp reads the brush at the size it was cut.
  uvPass.SetFloat("_BrushResolution", 64);
  passes.Stamp(mask, uvPass);
  std::vector<int> counts;
  rv::Material counter("Painting/PixelCounter");
  for (const int samples : kSamplings) {
    counter.SetFloat("_SampleResolution", static_cast<float>(samples));
    counts.push_back(passes.Count(mask, counter));
  }
  // The mask is a local, so the passes must let go of it before it goes out of scope.
  passes.Release(mask);
  return counts;
}

TEST(PaintingGpu, BothPassesCountAlikeAtEverySampling) {
  minigames::CpuPaintPasses cpuPasses;
  const std::vector<int> cpu = CountsOfAStampedMask(cpuPasses);
  std::unique_ptr<rv::OffscreenContext> context;
  try {
    context = std::make_unique<rv::OffscreenContext>(glm::ivec2(16, 16));
  } catch (const rv::RenderError& error) {
    GTEST_SKIP() << "no EGL device for off-screen OpenGL: " << error.what();
  }
  // Created after the context and therefore destroyed before it.
  std::unique_ptr<minigames::PaintPasses> gpuPasses = minigames::GlPaintPasses::Create({});
  const std::vector<int> gpu = CountsOfAStampedMask(*gpuPasses);
  EXPECT_EQ(gpu, cpu);
  // With one sample per texel the count must lie strictly between empty and full; otherwise equal
  // results would say little about the sampling.
  EXPECT_GT(cpu[5], 0);
  EXPECT_LT(cpu[5], 255);
}

TEST(PaintingFallback, UnknownShaderNameGivesOneErrorAndPaintsOnTheCpu) {
  PaintRig rig(nullptr, "Painting/Missing");
  ASSERT_EQ(rig.passes().backend(), "cpu");
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Error), 1);
  // The same single error has to name both the field and the unknown shader; the total above rules
  // out any others.
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Error, "brushShader 'Painting/Missing'"), 1);
  rig.HoldAt({16, 32});
  rig.HoldAt({20, 32});
  EXPECT_GT(rig.leftCounter->Count(), 0);
  // Still one after two painted frames: the error is reported once, not again with each frame.
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Error), 1);
}

TEST(PaintingFallback, WithoutAContextTheOpenGlPassesRefuseWithOneClearError) {
  // Creation can only be refused for want of a context if none is left current by an earlier test.
  ASSERT_FALSE(minigames::GlPaintPasses::ContextCurrent());
  try {
    minigames::GlPaintPasses::Create({});
    // Reached only if Create returns without throwing; FAIL then ends the test.
    FAIL() << "created OpenGL passes without a context";
  } catch (const rv::RenderError& error) {
    EXPECT_NE(std::string(error.what()).find("current OpenGL context"), std::string::npos)
        << error.what();
  }
  // Offer may already have run in this process, yet with no context current the world must still
  // take the CPU passes and log nothing.
  PaintRig rig;  // headless: the CPU passes, quietly
  EXPECT_EQ(rig.passes().backend(), "cpu");
  EXPECT_EQ(rig.world.console.Count(rv::LogChannel::Error), 0);
}

TEST(PaintingFallback, ContextFeaturesTheShadersNeed) {
  // Desktop OpenGL and OpenGL ES have different minimums: "OpenGL ES 3.2" passes because 3.0 is
  // enough there, while a desktop 3.1 falls short of 3.3.
  const struct {
    const char* version;
    bool floatTargets;
    const char* missing;  // a fragment of the answer; empty: nothing missing
  } cases[] = {
      {"4.5 (Core Profile) Mesa 22.3.6", true, ""},
      {"3.3 (Core Profile) Mesa 22.3.6", true, ""},
      {"OpenGL ES 3.2 Mesa 22.3.6", true, ""},
      {"3.1 Mesa 22.3.6", true, "OpenGL 3.3 (the context has 3.1)"},
      {"2.1 Mesa 22.3.6", true, "OpenGL 3.3"},
      {"OpenGL ES 2.0 Mesa", true, "OpenGL ES 3.0 (the context has 2.0)"},
      {"4.5 (Core Profile)", false, "float render targets"},
      {"unknown", true, "OpenGL version"},
  };
  for (const auto& c : cases) {
    const std::string missing = minigames::GlPaintPasses::MissingFeature(c.version, c.floatTargets);
    // An empty fragment needs its own comparison, because find("") succeeds in every string and
    // would accept any answer.
    if (std::string(c.missing).empty()) {
      EXPECT_EQ(missing, "") << c.version;
    } else {
      EXPECT_NE(missing.find(c.missing), std::string::npos) << c.version << ": " << missing;
    }
  }
}

}  // namespace
}  // namespace minigames::test
