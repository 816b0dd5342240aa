/*
 * Checks wallets that keep a whole amount as text in the player preferences. A wallet reads its
 * text once and then answers from its cache. Each accepted change is rounded up, stored and
 * announced through onChanged unless suppressed. Amounts that are not finite are refused,
 * unreadable texts count as zero, and both log an error naming the key. The last test carries
 * wallets through a file from one world to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/economy/BaseCurrency.h"
#include "game/economy/Currencies.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using rv::LogChannel;

class BaseCurrencyTest : public ::testing::Test {
 protected:
  rv::PlayerPrefs& prefs() { return w->prefs(); }

  rv::test::TestWorld w;
};

TEST_F(BaseCurrencyTest, AFreshInstallHoldsZeroInBothWallets) {
  EXPECT_FALSE(prefs().HasKey("money"));
  EXPECT_EQ(Currencies::money().amount(), 0.0);
  EXPECT_EQ(Currencies::gems().amount(), 0.0);
  // Using the wallets has stored the default under both keys.
  EXPECT_EQ(prefs().GetString("money"), "0");
  EXPECT_EQ(prefs().GetString("gems"), "0");
  // Both calls return the same wallet, so callers share one cache and one set of subscribers.
  EXPECT_EQ(&Currencies::money(), &Currencies::money());
}

TEST_F(BaseCurrencyTest, EveryChangeIsRoundedUpToAWholeAmount) {
  struct Case {
    double start;
    double add;
    double expected;
  };
  // Rounding goes toward positive infinity: 200 - 150.4 = 49.6 becomes 50, and 100 + 337.5 = 437.5
  // becomes 438. A balance may go negative, as 10 - 25 = -15 shows.
  const std::vector<Case> cases = {
      {0, 0.2, 1}, {0, -0.2, 0},   {200, -150.4, 50}, {100, 337.5, 438},
      {5, -5, 0},  {10, -25, -15}, {0, 1e20, 1e20},   {1e15, 1, 1e15 + 1},
  };
  for (const Case& c : cases) {
    BaseCurrency wallet("wallet", c.start);
    // The cases share one key and the constructor's amount applies only while that key is missing,
    // so from the second case on this call is what sets the start.
    wallet.Set(c.start);
    wallet.Add(c.add);
    EXPECT_EQ(wallet.amount(), c.expected) << c.start << " + " << c.add;
  }
  BaseCurrency wallet("set", 0);
  wallet.Set(123.4);
  EXPECT_EQ(wallet.amount(), 124);
  EXPECT_EQ(prefs().GetString("set"), "124");
  // Rounding -0.2 up gives negative zero, which must be stored without its sign.
  wallet.Set(-0.2);
  EXPECT_EQ(prefs().GetString("set"), "0");
}

TEST_F(BaseCurrencyTest, CanAffordComparesWithTheRoundedUpPrice) {
  BaseCurrency wallet("wallet", 100);
  EXPECT_TRUE(wallet.CanAfford(100));
  // 100.1 counts as 101, so 100 is too little and 101 is enough; 101.0001 counts as 102.
  EXPECT_FALSE(wallet.CanAfford(100.1));
  wallet.Add(1);
  EXPECT_TRUE(wallet.CanAfford(100.1));
  EXPECT_FALSE(wallet.CanAfford(101.0001));
}

TEST_F(BaseCurrencyTest, EveryChangeRaisesOnChangedOnceUnlessSuppressed) {
  BaseCurrency wallet("wallet", 0);
  int raised = 0;
  // The three unsuppressed changes below all end at 5, so the check inside the handler holds for
  // each.
  auto subscription = wallet.onChanged.Subscribe([&] {
    ++raised;
    EXPECT_EQ(wallet.amount(), 5) << "subscribers see the new amount";
  });
  wallet.Add(5);
  wallet.Add(0);  // no change in amount, still a change
  wallet.Set(5);
  EXPECT_EQ(raised, 3);
  wallet.Add(0, true);
  wallet.Set(5, true);
  EXPECT_EQ(raised, 3);
}

TEST_F(BaseCurrencyTest, KeepsAndReadsWholeAmountsInTheGeneralForm) {
  BaseCurrency wallet("wallet", 0);
  wallet.Set(1e20);
  EXPECT_EQ(prefs().GetString("wallet"), "1E+20");
  wallet.Set(123456789012345);
  EXPECT_EQ(prefs().GetString("wallet"), "123456789012345");
  // A second wallet on the same key has its own cache, so this reads back the stored text.
  EXPECT_EQ(BaseCurrency("wallet", 0).amount(), 123456789012345);

  prefs().SetString("wallet", "1E+20");
  EXPECT_EQ(BaseCurrency("wallet", 0).amount(), 1e20);
  EXPECT_EQ(BaseCurrency("other", 42).amount(), 42)
      << "the default is stored when the key is missing";
}

TEST_F(BaseCurrencyTest, ReadsTheStoreOnlyOnceAfterCreation) {
  BaseCurrency wallet("wallet", 7);
  EXPECT_EQ(wallet.amount(), 7);
  // Changes the store behind the wallet's back. The 99 is never seen, and the next Add overwrites
  // it with 7 + 1 = 8.
  prefs().SetString("wallet", "99");
  EXPECT_EQ(wallet.amount(), 7) << "a read after the first must come from the cache";
  wallet.Add(1);
  EXPECT_EQ(wallet.amount(), 8);
  EXPECT_EQ(prefs().GetString("wallet"), "8");
}

TEST_F(BaseCurrencyTest, ReadsTextsWrittenUnderEitherDecimalSeparator) {
  struct Case {
    const char* stored;
    double expected;
  };
  for (const Case& c : std::vector<Case>{{"1,5E+20", 1.5e20}, {"1.5E+20", 1.5e20}, {"250", 250}}) {
    prefs().SetString("wallet", c.stored);
    EXPECT_EQ(BaseCurrency("wallet", 0).amount(), c.expected) << c.stored;
  }
  EXPECT_EQ(w.console.Count(LogChannel::Error), 0);
}

TEST_F(BaseCurrencyTest, AnUnreadableTextReadsAsZeroAndStaysUntilTheNextChange) {
  // Among these, "1.000,5" contains both separators and "1e999" is beyond the range of a double.
  for (const char* stored : {"abc", "", "1.000,5", "NaN", "1e999"}) {
    rv::test::TestWorld launch;  // a new world: new wallets that read its store afresh
    launch->prefs().SetString("money", stored);
    Money& money = Currencies::money();
    EXPECT_EQ(money.amount(), 0) << stored;
    // The second read comes from the cache, so the error is still counted once below.
    EXPECT_EQ(money.amount(), 0);
    EXPECT_EQ(launch.console.Count(LogChannel::Error, "'money'"), 1) << stored;
    EXPECT_EQ(launch->prefs().GetString("money"), stored)
        << "the text is kept until the next change";
    money.Add(5);
    EXPECT_EQ(launch->prefs().GetString("money"), "5");
  }
  prefs().SetInt("gems", 12);  // a value of the wrong type
  // `w` is current again after the loop, so this wallet reads its store.
  EXPECT_EQ(Currencies::gems().amount(), 0);
  EXPECT_EQ(w.console.Count(LogChannel::Error, "'gems'"), 1);
}

TEST_F(BaseCurrencyTest, RefusesAmountsThatAreNotFinite) {
  BaseCurrency wallet("wallet", 10);
  int raised = 0;
  auto subscription = wallet.onChanged.Subscribe([&] { ++raised; });
  const double inf = std::numeric_limits<double>::infinity();
  // Each of these four calls logs one error and changes nothing.
  wallet.Add(std::numeric_limits<double>::quiet_NaN());
  wallet.Add(inf);
  wallet.Set(-inf);
  wallet.Set(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(w.console.Count(LogChannel::Error, "'wallet'"), 4);

  wallet.Set(1e308);
  // The sum of 2e308 exceeds the largest double, about 1.8e308. The wallet keeps its amount and
  // raises nothing, so `raised` counts only the Set before.
  wallet.Add(1e308);  // the sum would overflow
  EXPECT_EQ(w.console.Count(LogChannel::Error, "'wallet'"), 5);
  EXPECT_EQ(wallet.amount(), 1e308);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(prefs().GetString("wallet"), "1E+308");
}

TEST(CurrenciesRestartTest, WalletsSurviveARestart) {
  namespace fs = std::filesystem;
  // The random number keeps runs at the same time out of each other's folder.
  const fs::path folder =
      fs::temp_directory_path() / ("rv-wallet-test-" + std::to_string(std::random_device{}()));
  const fs::path file = folder / rv::PlayerPrefs::kFileName;
  // One console spans both launches, so the error count at the end covers them together.
  rv::CapturingConsole console;
  const auto launch = [&] {
    rv::WorldOptions options;
    options.prefs = rv::PlayerPrefs::OpenFile(file);
    return std::make_unique<rv::World>(std::move(options));
  };
  {
    auto world = launch();
    // 150.2 is stored as 151, and the later -50 leaves the 101 expected after the restart.
    Currencies::money().Add(150.2);
    Currencies::gems().Set(1e20);
    world->Tick(0.02);
    Currencies::money().Add(-50);  // after the last frame: flushed when the world closes
  }
  {
    // The first world has closed by now, so the amounts can only come from the file.
    auto world = launch();
    EXPECT_EQ(Currencies::money().amount(), 101);
    EXPECT_EQ(Currencies::gems().amount(), 1e20);
  }
  EXPECT_EQ(console.Count(rv::LogChannel::Error), 0);
  // With an error code, remove_all does not throw, so a failed clean-up does not fail the test.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace game
