// Currency::Format over amounts from 0 to 1e63 (target: at most 150 ns per call), and a wallet
// read, which must come from the wallet's cache.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "game/economy/Currencies.h"
#include "game/economy/Currency.h"
#include "platform/engine/World.h"

namespace {

// Every power of ten from 10^0 to 10^63, each also with a ragged mantissa, plus 0 and a few
// amounts just below a suffix boundary.
std::vector<double> Amounts() {
  std::vector<double> amounts = {0.0, 999.0, 999999.0, 999.5};
  for (int exponent = 0; exponent <= 63; ++exponent) {
    const double power = std::pow(10.0, exponent);
    amounts.push_back(power);
    amounts.push_back(power * 1.2345678);
  }
  return amounts;
}

void BM_CurrencyFormat(benchmark::State& state) {
  const std::vector<double> amounts = Amounts();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::Currency::Format(amounts[next], 2, false));
    next = next + 1 == amounts.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurrencyFormat);

void BM_WalletAmount(benchmark::State& state) {
  rv::World world;  // its own wallets
  game::Money& money = game::Currencies::money();
  money.Add(1234);
  for (auto _ : state) benchmark::DoNotOptimize(money.amount());
}
BENCHMARK(BM_WalletAmount);

}  // namespace
