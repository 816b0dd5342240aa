#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utility/Task.h"

namespace Halvora::Utility {
namespace {

TEST(TaskTest, ContinuationsRunOnceWithTheResultWhetherAddedBeforeOrAfterCompletion) {
  TaskCompletionSource<std::string> source;
  std::vector<std::string> seen;
  const auto record = [&](const Task<std::string>& done) { seen.push_back(done.Result()); };
  source.GetTask().Then(record);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(source.TrySetResult("answer"));
  EXPECT_FALSE(source.TrySetResult("later"));
  source.GetTask().Then(record);
  EXPECT_EQ(seen, (std::vector<std::string>{"answer", "answer"}));
}

// A question that is never answered (its producer goes away first) must not keep its waiting
// continuations, or what they hold, alive.
TEST(TaskTest, ATaskWhoseProducerGoesAwayUncompletedFreesItsContinuations) {
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = held;
  {
    std::optional<TaskCompletionSource<void>> source;
    source.emplace();
    source->GetTask().Then([held = std::move(held)](const Task<void>&) { ++*held; });
    source.reset();
  }
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace Halvora::Utility
