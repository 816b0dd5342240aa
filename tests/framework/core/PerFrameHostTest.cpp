/*
 * Ticks a test world by hand to check what the per-frame host service does in each frame: run
 * update callbacks, drain work queued from other threads and resume routines. The fixture
 * registers the service with Core and starts it, so the host object exists before a test begins. A
 * separate test checks that the default data container writes through to the world's preferences.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/core/Core.h"
#include "framework/core/DataService.h"
#include "framework/core/PerFrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "tests/support/TestWorld.h"

namespace Halvora {
namespace {

class PerFrameHostTest : public ::testing::Test {
 protected:
  PerFrameHostTest() {
    // Marks the test's thread as the main one, so the std::thread below counts as another thread
    // and its work is queued.
    Utility::ThreadUtility::SetMainThreadId();
    Core::Register<PerFrameHostService>(service);
    Core::Initialize();
  }
  ~PerFrameHostTest() override { Core::ShutDown(true); }

  rv::test::TestWorld world;
  std::shared_ptr<PerFrameHostService> service = std::make_shared<PerFrameHostService>();
};

TEST_F(PerFrameHostTest, EachFrameRunsCallbacksThenDrainsTheMainThreadQueue) {
  std::vector<std::string> order;
  const auto id = service->AddUpdate([&] { order.push_back("update"); });
  // The exception must be logged without stopping the frame, or "dispatched" would not arrive.
  service->AddUpdate([] { throw std::runtime_error("broken per-frame callback"); });
  // Joining before the tick guarantees that the work is already queued when the frame runs.
  std::thread([&] {
    Utility::ThreadUtility::ExecuteOnMainThread([&] { order.push_back("dispatched"); });
  }).join();
  world.Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"update", "dispatched"}));
  EXPECT_TRUE(Utility::ThreadUtility::WasDispatched());
  EXPECT_EQ(world.console.Count(rv::LogChannel::Error, "broken per-frame callback"), 1);

  service->RemoveUpdate(id);
  world.Tick();
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(PerFrameHostTest, HostLivesOnAPersistentObjectAndHostsRoutines) {
  PerFrameHost* host = service->Host();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject().name(), PerFrameHostService::kObjectName);
  int resumed = 0;
  // The counter is a parameter because a coroutine keeps its parameters in its own frame, while
  // captures would stay in the lambda object.
  auto routine = [](int& count) -> rv::Routine {
    for (;;) {
      ++count;
      co_await rv::NextFrame();
    }
  };
  service->StartRoutine(routine(resumed));
  world.Tick(0.02, 3);
  EXPECT_EQ(resumed, 4);  // once at start, then once per frame

  Core::Deinitialize();
  // The host's removal is checked after one more frame, not directly after Deinitialize.
  world.Tick();
  EXPECT_EQ(service->Host(), nullptr);
  EXPECT_EQ(world->Find(PerFrameHostService::kObjectName), nullptr);
}

TEST(DataServiceTest, DefaultContainerLivesInThePlayerPreferences) {
  rv::test::TestWorld world;
  DataService service;
  std::string initialized;
  auto subscription =
      service.ContainerInitialized.Subscribe([&](const std::string& key) { initialized = key; });
  EXPECT_EQ(service.GetContainer(service.DefaultLocalContainerKey()), nullptr);
  service.Initialize();
  EXPECT_EQ(initialized, "local");
  IDataContainer* container = service.GetContainer("local");
  ASSERT_NE(container, nullptr);
  container->SetInt("consent_status_Ads", 2);
  // The preference is found under the same key, so the container adds no prefix.
  EXPECT_EQ(world->prefs().GetInt("consent_status_Ads"), 2);
  EXPECT_EQ(container->GetString("missing", "fallback"), "fallback");
  service.Deinitialize();
  EXPECT_EQ(service.GetContainer("local"), nullptr);
}

}  // namespace
}  // namespace Halvora
