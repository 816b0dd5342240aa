/*
 * Feeds good and bad text to the two argument parsers of the balance command, checking the parsed
 * values on success and that the error names its option on failure.
 */
#include <gtest/gtest.h>

#include "app/balance/BalanceRun.h"

namespace app::balance {
namespace {

TEST(BalanceArgumentsTest, SeedRanges) {
  struct Case {
    const char* text;
    bool ok;
    int first, last;
  };
  // A single number is a range of one: "5" gives 5 to 5. The zeros in the refused cases are
  // fillers, as the outputs are compared on success only.
  for (const Case& c : {Case{"1-8", true, 1, 8}, Case{"5", true, 5, 5}, Case{"3-3", true, 3, 3},
                        Case{"8-1", false, 0, 0}, Case{"", false, 0, 0}, Case{"1-", false, 0, 0},
                        Case{"a-b", false, 0, 0}, Case{"1-8x", false, 0, 0}}) {
    int first = 0, last = 0;
    std::string error;
    EXPECT_EQ(ParseSeedRange(c.text, first, last, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(first, c.first) << c.text;
      EXPECT_EQ(last, c.last) << c.text;
    } else {
      EXPECT_NE(error.find("--seeds"), std::string::npos) << c.text;
    }
  }
}

TEST(BalanceArgumentsTest, BotLists) {
  std::vector<std::string> bots;
  std::string error;
  ASSERT_TRUE(ParseBotList("perfect,human,idle", bots, error));
  EXPECT_EQ(bots, (std::vector<std::string>{"perfect", "human", "idle"}));
  // A trailing comma, a repeated bot and an empty list are refused just like an unknown name.
  for (const char* bad : {"robot", "perfect,", "human,human", ""}) {
    EXPECT_FALSE(ParseBotList(bad, bots, error)) << bad;
    EXPECT_NE(error.find("--bots"), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace app::balance
