#include <gtest/gtest.h>

#include <atomic>

#include "framework/logging/Log.h"
#include "framework/logging/LoggerOutputInitializer.h"
#include "platform/engine/Console.h"
#include "tests/framework/logging/LoggingTestSupport.h"

namespace Halvora::Assets {

// Its own namespace and class give the message the category "Halvora.Assets.Cache", which a rule
// below names.
struct Cache {
  static void Load() { HLOG_INFO("cache load"); }
};

}  // namespace Halvora::Assets

namespace Halvora::FilteredLogger {
namespace {

// A loader that logs through the facade while the process-wide logger is being built.
struct ConstructionProbe {
  static inline std::atomic<int> loads{0};
  // Both flags start as true, so finding false proves that Load ran and overwrote them.
  static inline std::atomic<bool> sawCreated{true};
  static inline std::atomic<bool> sawInstance{true};
};

class LoggingLoader final : public ILoggerOutputConfigLoader {
 public:
  bool AutogenerateCategories() const override { return true; }
  // Runs inside the logger's construction, and the null result means it contributes no
  // configuration.
  ConfigPtr Load() override {
    ++ConstructionProbe::loads;
    ConstructionProbe::sawCreated = Log::IsCreated();
    ConstructionProbe::sawInstance = Log::Instance() != nullptr;
    HLOG_WARNING("logged during construction");
    return nullptr;
  }
};

// Registered before main, so it runs whenever the first test touches the facade.
const bool kLoaderRegistered = [] {
  LoggerOutputInitializer::RegisterLoader([] { return std::make_unique<LoggingLoader>(); });
  return true;
}();

TEST(LogFacadeTest, MessagesLoggedDuringConstructionAreDroppedWithoutDeadlock) {
  ASSERT_TRUE(kLoaderRegistered);
  // Capturing starts before the logger is asked for, so a warning that escaped from the
  // construction would be counted.
  rv::CapturingConsole console;
  ASSERT_NE(Log::Instance(), nullptr);
  EXPECT_EQ(ConstructionProbe::loads.load(), 1);
  EXPECT_FALSE(ConstructionProbe::sawCreated.load());
  EXPECT_FALSE(ConstructionProbe::sawInstance.load());
  EXPECT_TRUE(Log::IsCreated());
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "logged during construction"), 0);
}

TEST(LogFacadeTest, CallSiteCategoriesFilterMessagesOfTheFacade) {
  test::RecordingOutputType recording;
  auto config = std::make_shared<test::TestOutputConfig>();
  config->outputType = recording.name();
  config->categories =
      std::vector<CategoryConfig>{{"Halvora.Assets.Cache", Severity::Error, 0, false}};
  Log::AddConfig(config);
  Log::SetAutogenerateCategories(true);
  Assets::Cache::Load();
  HLOG_INFO("from a test body");
  Log::RemoveConfig(config.get());
  const auto lines = recording.output()->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "from a test body");
}

TEST(LogFacadeTest, FormsWriteTheirTextToTheEngineConsole) {
  rv::CapturingConsole console;
  int built = 0;
  HLOG_INFO("plain");
  HLOG_WARNING([&] {
    ++built;
    return std::string("built");
  });
  HLOG_ERROR_FORMAT("{0} and {1}", 3, 4);
  HLOG_INFO_FORMAT("{0}{1}{2}{3}{4}", 'a', "b", std::string("c"), 1.5, true);
  // Without arguments the text isn't treated as a format, so the placeholder stays.
  HLOG_INFO_FORMAT("no {0} arguments");
  HLOG_WARNING(7u, "with priority");
  HLOG_ERROR(nullptr, "with an absent context");
  HLOG_INFO(42);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "plain"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "built"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "3 and 4"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "abc1.5True"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "no {0} arguments"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Warning, "with priority"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Error, "with an absent context"), 1);
  EXPECT_EQ(console.Count(rv::LogChannel::Info, "42"), 1);
}

}  // namespace
}  // namespace Halvora::FilteredLogger
