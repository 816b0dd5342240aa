/*
 * Writes line, point, band and bar charts as SVG text, built up in one string. SvgPlot::Render
 * finds the data ranges, settles margins and axis ranges in a Frame, then places axes, bands,
 * series and legend, so the Frame must be final before the first element is drawn. RenderShareBars
 * lays out its own rows and shares only the opening, the text helper, the margins and the palette.
 * Titles, labels and names go through EscapeXml on their way into the markup.
 */
#include "app/balance/SvgPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::balance {
namespace {

constexpr const char* kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                    "#9467bd", "#8c564b", "#e377c2", "#17becf"};
constexpr int kLeft = 70;
constexpr int kLeftForCategories = 130;
constexpr int kRight = 20;
constexpr int kRightForLegend = 260;
constexpr int kTop = 40;
constexpr int kBottom = 50;

// Starts inverted (low above high), so the first finite value sets both ends and empty() stays
// true until then. NaN and infinities are ignored, since one of them would spoil the whole scale.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Take(double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  bool empty() const { return low > high; }
};

// A step of 1, 2 or 5 times a power of ten that gives about `count` ticks over the range.
double NiceStep(double span, int count) {
  // A zero span has no logarithm to take, so the step falls back to 1.
  if (span <= 0.0) return 1.0;
  const double rough = span / count;
  // The power of ten at or below the rough step. A span of 100 with count 8 gives rough 12.5 and
  // power 10; 10 is too small, so the step is 20 and the ticks are 0, 20 up to 100.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  // Reached when even 5 times the power is too small: rough 60 has power 10, and 50 < 60 gives
  // 100.
  return 10.0 * power;
}

std::string TickText(double value) {
  if (std::fabs(value) >= 1e6) return fmt::format("{:.3g}", value);
  // Ticks come from repeated addition, so a whole number may be off by a tiny error; the tolerance
  // still prints it without decimals.
  if (std::fabs(value - std::round(value)) < 1e-9) return fmt::format("{:.0f}", value);
  return fmt::format("{:.2g}", value);
}

// Maps data to pixels inside the plot area.
struct Frame {
  double x0, x1, y0, y1;
  int width, height;
  int left = kLeft, right = kRight;
  // An empty or reversed range puts the value in the middle instead of dividing by zero. With
  // width 860, margins 70 and 20 and a range of 0 to 10, x = 5 lands at 70 + 0.5 * 770 = 455.
  double X(double x) const {
    return left + (x1 > x0 ? (x - x0) / (x1 - x0) : 0.5) * (width - left - right);
  }
  // SVG's y grows downwards, so the value is subtracted from the bottom edge. At height 340, y0
  // lies at 290 and y1 at 40.
  double Y(double y) const {
    return height - kBottom - (y1 > y0 ? (y - y0) / (y1 - y0) : 0.5) * (height - kTop - kBottom);
  }
};

// `text` is escaped here, but `extra` goes into the tag as it stands, so it must be ready
// attributes with a leading space.
std::string Text(double x, double y, const std::string& text, const char* anchor = "middle",
                 const char* extra = "") {
  return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"{}\"{}>{}</text>", x, y, anchor,
                     extra, EscapeXml(text));
}

// The shorter of x and y sets the number of points. A point whose y is not finite is left out and
// its neighbours are joined directly, because only the first point written gets an M.
std::string PathOf(const Frame& frame, const std::vector<double>& x, const std::vector<double>& y) {
  std::string path;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (!std::isfinite(y[i])) continue;
    path += fmt::format("{}{:.1f},{:.1f}", path.empty() ? "M" : " L", frame.X(x[i]), frame.Y(y[i]));
  }
  return path;
}

// Runs along the high edge forwards and the low edge backwards, so that the closed outline
// encloses the band. It indexes low and high by x's positions, which is why Render compares the
// three lengths first.
std::string BandOf(const Frame& frame, const PlotSeries& series) {
  std::string path;
  for (std::size_t i = 0; i < series.x.size(); ++i)
    path += fmt::format("{}{:.1f},{:.1f}", path.empty() ? "M" : " L", frame.X(series.x[i]),
                        frame.Y(series.high[i]));
  // The test decrements before the body runs, so i goes from size - 1 down to 0 and an empty
  // series skips the loop.
  for (std::size_t i = series.x.size(); i-- > 0;)
    path += fmt::format(" L{:.1f},{:.1f}", frame.X(series.x[i]), frame.Y(series.low[i]));
  return path + " Z";
}

// The chart's root element with its size, its title for readers and the title drawn on top.
std::string SvgOpening(int width, int height, const std::string& title) {
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
      "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\">\n",
      width, height);
  svg += fmt::format("<title>{}</title>\n", EscapeXml(title));
  return svg + Text(width / 2.0, 20, title, "middle", " font-size=\"15\" font-weight=\"bold\"") +
         "\n";
}

}  // namespace

// Wraps around in both directions: with eight colours, index 10 gives entry 2 and index -1 gives
// entry 7. The second addition is needed because % keeps the sign of a negative index.
const char* PaletteColour(int index) {
  constexpr int count = static_cast<int>(std::size(kPalette));
  return kPalette[((index % count) + count) % count];
}

// Expects raw text: text that is already escaped would be escaped again, `&lt;` becoming
// `&amp;lt;`. Other bytes, including those of UTF-8 sequences, are copied unchanged.
std::string EscapeXml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel)
    : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)) {}

void SvgPlot::SetXRange(double low, double high) {
  fixedX_ = true;
  xLow_ = low;
  xHigh_ = high;
}

void SvgPlot::SetYRange(double low, double high) {
  fixedY_ = true;
  yLow_ = low;
  yHigh_ = high;
}

// Works everything out afresh from the stored series and settings, so the setters may be called in
// any order before it. The order of Add calls does matter: it decides the default colours and
// which series is drawn on top.
std::string SvgPlot::Render(int width, int height) const {
  Range xs, ys;
  for (const PlotSeries& series : series_) {
    for (const double x : series.x) xs.Take(x);
    for (const double y : series.y) ys.Take(y);
    for (const double y : series.low) ys.Take(y);
    for (const double y : series.high) ys.Take(y);
  }
  if (xs.empty()) xs = {0.0, 1.0};
  if (ys.empty()) ys = {0.0, 1.0};
  // Must follow the empty test above: taken earlier, the 0 would make a plot without data run from
  // 0 to 0 instead of 0 to 1.
  ys.Take(0.0);
  Frame frame{xs.low, xs.high, ys.low, ys.high, width, height};
  frame.left = categories_.empty() ? kLeft : kLeftForCategories;
  // One named series is enough to reserve the legend's margin; without names the plot takes that
  // width.
  const bool legend = std::any_of(series_.begin(), series_.end(),
                                  [](const PlotSeries& series) { return !series.name.empty(); });
  frame.right = legend ? kRightForLegend : kRight;
  if (fixedX_) {
    frame.x0 = xLow_;
    frame.x1 = xHigh_;
  }
  // A fixed range wins over categories, and categories win over the data.
  if (fixedY_) {
    frame.y0 = yLow_;
    frame.y1 = yHigh_;
  } else if (!categories_.empty()) {
    // Half a row of space at each end centres every category in its own row: three categories give
    // -0.5 to 2.5, with category 0 at the bottom.
    frame.y0 = -0.5;
    frame.y1 = static_cast<double>(categories_.size()) - 0.5;
  } else {
    // Leaves 5 % free above the data: values from 3 to 8 become 0 to 8 with the zero, and the axis
    // ends at 8.4.
    frame.y1 = ys.high + (ys.high - ys.low) * 0.05;
  }

  std::string svg = SvgOpening(width, height, title_);

  // Axes, grid and ticks.
  const double plotLeft = frame.left, plotRight = width - frame.right;
  const double plotTop = kTop, plotBottom = height - kBottom;
  svg += "<g class=\"axes\" stroke=\"#444\" fill=\"none\">";
  svg += fmt::format("<path d=\"M{0},{1} L{0},{2} L{3},{2}\"/>", plotLeft, plotTop, plotBottom,
                     plotRight);
  svg += "</g>\n<g class=\"ticks\" fill=\"#333\">";
  const double xStep = NiceStep(frame.x1 - frame.x0, 8);
  // Starts at the first multiple of the step inside the range. The small allowance keeps a last
  // tick that rounding has pushed just past the end.
  for (double x = std::ceil(frame.x0 / xStep) * xStep; x <= frame.x1 + 1e-9; x += xStep) {
    svg +=
        fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#444\"/>",
                    frame.X(x), plotBottom, plotBottom + 4);
    svg += Text(frame.X(x), plotBottom + 17, TickText(x));
  }
  if (!categories_.empty()) {
    for (std::size_t i = 0; i < categories_.size(); ++i)
      svg += Text(plotLeft - 6, frame.Y(static_cast<double>(i)) + 4, categories_[i], "end",
                  " font-size=\"10\"");
  } else {
    const double yStep = NiceStep(frame.y1 - frame.y0, 5);
    for (double y = std::ceil(frame.y0 / yStep) * yStep; y <= frame.y1 + 1e-9; y += yStep) {
      svg +=
          fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#ddd\"/>",
                      plotLeft, plotRight, frame.Y(y));
      svg += Text(plotLeft - 6, frame.Y(y) + 4, TickText(y), "end");
    }
  }
  svg += "</g>\n";
  svg += "<g class=\"labels\">" + Text((plotLeft + plotRight) / 2, height - 10, xLabel_) +
         fmt::format(
             "<text transform=\"translate(16,{:.1f}) rotate(-90)\" "
             "text-anchor=\"middle\">{}</text>",
             (plotTop + plotBottom) / 2, EscapeXml(yLabel_)) +
         "</g>\n";

  // Series: bands first, then lines and points over them.
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const PlotSeries& series = series_[i];
    const char* colour = PaletteColour(series.colour >= 0 ? series.colour : static_cast<int>(i));
    if (!series.low.empty() && series.low.size() == series.x.size() &&
        series.high.size() == series.x.size())
      svg += fmt::format("<path class=\"band\" d=\"{}\" fill=\"{}\" fill-opacity=\"0.15\"/>\n",
                         BandOf(frame, series), colour);
  }
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const PlotSeries& series = series_[i];
    const char* colour = PaletteColour(series.colour >= 0 ? series.colour : static_cast<int>(i));
    if (series.kind == PlotSeries::Kind::Line) {
      svg += fmt::format(
          "<path class=\"series\" d=\"{}\" fill=\"none\" stroke=\"{}\" "
          "stroke-width=\"1.8\"{}/>\n",
          PathOf(frame, series.x, series.y), colour,
          series.dashed ? " stroke-dasharray=\"6 4\"" : "");
    } else {
      svg += fmt::format("<g class=\"series\" fill=\"{}\" fill-opacity=\"0.75\">", colour);
      for (std::size_t p = 0; p < series.x.size() && p < series.y.size(); ++p)
        svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\"/>", frame.X(series.x[p]),
                           frame.Y(series.y[p]));
      svg += "</g>\n";
    }
  }

  // Legend, right of the plot.
  svg += "<g class=\"legend\">";
  // Rows are 16 pixels apart and advance only for named series. The colour still follows the
  // position in series_, so that it matches the plot: a named series after an unnamed one takes
  // palette entry 1.
  double legendY = plotTop + 8;
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const PlotSeries& series = series_[i];
    if (series.name.empty()) continue;
    const char* colour = PaletteColour(series.colour >= 0 ? series.colour : static_cast<int>(i));
    if (series.kind == PlotSeries::Kind::Points) {
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"/>",
                         plotRight + 19, legendY - 4, colour);
    } else {
      svg += fmt::format(
          "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
          "stroke-width=\"2\"{4}/>",
          plotRight + 10, plotRight + 28, legendY - 4, colour,
          series.dashed ? " stroke-dasharray=\"4 3\"" : "");
    }
    svg += Text(plotRight + 32, legendY, series.name, "start");
    legendY += 16;
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

std::string RenderShareBars(const std::string& title, const std::string& xLabel,
                            const std::vector<Bar>& bars, int width) {
  constexpr int kRow = 20;
  constexpr int kNames = 170;
  // Keeps one row even without bars, as room for the message drawn below. Three bars give 40 + 50
  // + 60 = 150.
  const int height = kTop + kBottom + kRow * std::max<int>(1, static_cast<int>(bars.size()));
  double most = 0.0;
  for (const Bar& bar : bars) most = std::max(most, bar.share);
  // Avoids dividing by zero when there are no bars or no share is above zero.
  if (most <= 0.0) most = 1.0;
  // Bars are scaled to the largest share, not to 100 %: at width 860 the longest is 490 pixels,
  // and beside a share of 0.4 one of 0.1 gets 122.5. The 200 pixels kept back hold the text after
  // each bar.
  const double barWidth = width - kNames - 200;
  std::string svg = SvgOpening(width, height, title);
  svg += fmt::format(
      "<g class=\"axes\" stroke=\"#444\"><line x1=\"{0}\" x2=\"{0}\" y1=\"{1}\" "
      "y2=\"{2}\"/></g>\n",
      kNames, kTop - 4, height - kBottom + 4);
  svg += "<g class=\"bars\">";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double y = kTop + static_cast<double>(i) * kRow;
    svg += Text(kNames - 6, y + 13, bars[i].name, "end");
    svg += fmt::format("<rect x=\"{}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{}\" fill=\"{}\"/>",
                       kNames, y + 2, barWidth * bars[i].share / most, kRow - 5, PaletteColour(1));
    svg += Text(kNames + barWidth * bars[i].share / most + 6, y + 13,
                fmt::format("{:.0f} %  {}", bars[i].share * 100.0, bars[i].detail), "start");
  }
  if (bars.empty()) svg += Text(width / 2.0, kTop + 14, "no losses");
  svg += "</g>\n<g class=\"labels\">" + Text(kNames + barWidth / 2, height - 10, xLabel) +
         "</g>\n</svg>\n";
  return svg;
}

}  // namespace app::balance
