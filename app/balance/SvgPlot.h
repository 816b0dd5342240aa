#pragma once

#include <string>
#include <utility>
#include <vector>

namespace app::balance {

// One series of a plot: a line or points, with an optional band from `low` to `high` drawn under
// it (the spread over runs). `low` and `high` are empty or as long as `x`.
struct PlotSeries {
  enum class Kind { Line, Points };
  std::string name;
  Kind kind = Kind::Line;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> low;
  std::vector<double> high;
  bool dashed = false;
  int colour = -1;  // index into the palette; -1: the series' own position
};

// A small writer of self-contained SVG charts: axes with ticks and labels, a title, a legend and
// line, band and point series. Numbers are laid out on "nice" ticks; a y axis can instead name
// categories (the series' y values are then category indices).
class SvgPlot {
 public:
  SvgPlot(std::string title, std::string xLabel, std::string yLabel);

  void Add(PlotSeries series) { series_.push_back(std::move(series)); }
  void SetYCategories(std::vector<std::string> categories) { categories_ = std::move(categories); }
  // Fix the ranges (levels 0 to N - 1; rates 0 to 1); otherwise they are taken from the data
  // (the y range always holds 0).
  void SetXRange(double low, double high);
  void SetYRange(double low, double high);

  std::string Render(int width = 860, int height = 340) const;

 private:
  std::string title_;
  std::string xLabel_;
  std::string yLabel_;
  std::vector<PlotSeries> series_;
  std::vector<std::string> categories_;
  bool fixedX_ = false;
  double xLow_ = 0.0;
  double xHigh_ = 1.0;
  bool fixedY_ = false;
  double yLow_ = 0.0;
  double yHigh_ = 1.0;
};

// A horizontal bar chart of named shares (0 to 1), largest first as given; each bar is labelled
// with its percentage and `detail` text.
struct Bar {
  std::string name;
  double share = 0.0;
  std::string detail;
};
std::string RenderShareBars(const std::string& title, const std::string& xLabel,
                            const std::vector<Bar>& bars, int width = 860);

// Text made safe inside SVG and HTML.
std::string EscapeXml(const std::string& text);
// The colour of palette entry `index`.
const char* PaletteColour(int index);

}  // namespace app::balance
