#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/logging/IConfigNodeSource.h"
#include "framework/logging/Logger.h"
#include "framework/logging/LoggerConfiguratorOutputLoader.h"
#include "framework/logging/MessageArgs.h"
#include "tests/framework/logging/FakeConfigNodeSource.h"
#include "tests/framework/logging/LoggingTestSupport.h"

namespace Halvora::FilteredLogger {
namespace {

// Background threads log while the main thread re-applies the "logger" node; run under the
// thread sanitizer this shows the configuration swap is safe.
TEST(LoggerConcurrencyTest, LoggingWhileTheNodeIsReappliedLosesAndBreaksNothing) {
  test::RecordingOutputType builtIn{"Tests.BuiltInOutput"};
  test::RecordingOutputType nodeOutput{"Tests.NodeOutput"};
  auto source = std::make_shared<test::FakeConfigNodeSource>();
  auto node = [&](std::uint32_t filter) {
    nlohmann::json settings = {{"outputType", nodeOutput.name()}, {"typeFilter", filter}};
    return nlohmann::json{
        {"releaseBuildFilterSettings", settings},
        {"devBuildFilterSettings", settings},
        {"customCategories", nlohmann::json::array({{{"category", "Halvora.Worker"}}})}};
  };
  source->Set("logger", node(7));
  ConfigNodeSource::Install(source);
  LoggerOptions options;
  options.loaders =
      std::vector<LoaderFactory>{[] { return std::make_unique<LoggerConfiguratorOutputLoader>(); }};
  options.builtInOutputType = builtIn.name();
  Logger logger(std::move(options));
  const auto output = test::FirstRecording(logger);
  ASSERT_NE(output, nullptr);

  constexpr int kThreads = 4;
  constexpr int kMessagesPerThread = 5000;
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  const CallSite site("Halvora", "Worker", "Run");
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kMessagesPerThread; ++i) {
        const MessageArgs args("worker {0} message {1}", MakeFormatArg(t), MakeFormatArg(i));
        logger.Write(&site, Severity::Error, 0, nullptr, false, MessageSource::Format(args));
      }
    });
  }
  go = true;
  for (int i = 0; i < 1000; ++i) source->Replace("logger", node(i % 2 == 0 ? 4 : 7));
  for (std::thread& worker : workers) worker.join();

  // Every node lets errors through, and each re-applied node kept writing to the same output.
  EXPECT_EQ(test::FirstRecording(logger), output);
  EXPECT_EQ(output->size(), static_cast<std::size_t>(kThreads * kMessagesPerThread));
  EXPECT_EQ(builtIn.output()->size(), 0u);
  ConfigNodeSource::Install(nullptr);
}

}  // namespace
}  // namespace Halvora::FilteredLogger
