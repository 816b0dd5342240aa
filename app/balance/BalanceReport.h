#pragma once

#include <string>

#include "app/balance/BalanceStats.h"

namespace app::balance {

// What the report says about the runs it was made from.
struct ReportHeading {
  std::string collect;     // "plain" or "triple"
  std::string contentDir;  // the content folder the runs played
  double seconds = 0.0;    // wall time of the runs
  int processes = 0;       // runs played at once
};

// The balance report: one self-contained HTML page (inline SVG, no script, nothing fetched) with
// a table of totals per bot and the plots: win rate per block, race time, money against the
// cheapest upgrade, the unlock timeline, adverts per block and where the player loses.
std::string RenderBalanceReport(const BalanceStats& stats, const ReportHeading& heading);

}  // namespace app::balance
