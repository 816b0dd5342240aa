/*
 * Runs one misuse report under several settings and checks that it either throws or logs an error
 * and lets the caller carry on with its fallback.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/ErrorPolicy.h"
#include "platform/engine/Console.h"

namespace Halvora {
namespace {

// A caller with a fallback, as framework code reports misuse.
int LookUpOrFallback() {
  // Returns only when the setting is not raising; otherwise the exception leaves from here and the
  // fallback is not reached.
  ErrorPolicy::Report(std::invalid_argument("no advert unit for placement 'Home'"));
  return -1;
}

TEST(ErrorPolicyTest, TrueInAnyLetterCaseRaisesEverythingElseLogsAndFallsBack) {
  struct Case {
    const char* setting;
    bool raises;
  } cases[] = {{"true", true},   {"TRUE", true}, {"True", true},
               {"False", false}, {"no", false},  {"", false}};
  for (const Case& c : cases) {
    // Console and counter are new for each row, so earlier rows cannot add to the counts.
    rv::CapturingConsole console;
    int wouldThrow = 0;
    auto subscription =
        ErrorPolicy::WouldThrow().Subscribe([&](const std::exception&) { ++wouldThrow; });
    ErrorPolicy::SetThrowExceptions(c.setting);
    if (c.raises) {
      EXPECT_THROW(LookUpOrFallback(), std::invalid_argument) << c.setting;
      EXPECT_EQ(wouldThrow, 0);
    } else {
      EXPECT_EQ(LookUpOrFallback(), -1) << c.setting;
      EXPECT_EQ(wouldThrow, 1);
      EXPECT_EQ(console.Count(rv::LogChannel::Error,
                              "Exception has not been thrown! no advert unit for placement 'Home'"),
                1);
    }
  }
  // The setting outlives this test, so the default is put back for those that follow.
  ErrorPolicy::SetThrowExceptions(ErrorPolicy::kDefaultSetting);
}

}  // namespace
}  // namespace Halvora
