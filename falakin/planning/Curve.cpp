/*
 * Provides a small chart layer over Qt Charts and a dialog that holds five charts. A TChartSeries
 * registers itself with its TChart when constructed and removes itself when destroyed, and the
 * TChart deletes any series still registered when it is destroyed. Callers set points, axis models
 * and titles; Refresh then rebuilds the Qt series and axes from them, working out data ranges, bar
 * groups and month-letter categories. While layoutWaits_ is true, layout requests on the chart and
 * its legend are held back and later replayed by LayOutNow. TfmChart builds the panels and series,
 * shows only CurrentPanel, and prints CurrentChart through a TDirectPrinter.
 */
#include "falakin/planning/Curve.h"

#include <QAbstractBarSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHideEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "falakin/frame/ShowMsg.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/FontCode.h"
#include "platform/report/ReportText.h"

TfmChart* fmChart = nullptr;

namespace {

// The chart panels' design size: the client area less the button panel.
const QSizeF kChartDesignSize(480, 343);

// Chart fonts are sized in pixels of the 96-dpi design so that a chart drawn
// on a printer scales as one picture, text included.
QFont ChartFont(const QString& family, double points, bool bold) {
  QFont font(family);
  // For example, 12 points become lround(16) = 16 pixels, 10 points become 13 and 8 points become
  // 11.
  font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  return font;
}

// Turns logical UTF-8 text into IPT glyph code; Persian below does the same into BsFarsi.
std::string Ipt(const char* utf8Logical) { return fromUnicode(utf8Logical, TextCode::Ipt); }
std::string Persian(const char* utf8Logical) { return fromUnicode(utf8Logical, TextCode::BsFarsi); }

// The smallest step of 1, 2 or 5 times a power of ten giving at most
// `maxSteps` steps over `range`; a multiple of `increment` when one is set.
double NiceStep(double range, int maxSteps, double increment) {
  // A range of zero or less is treated as 1 so that the logarithm stays finite, and maxSteps is
  // kept at least 1 to avoid dividing by zero. For example, a range of 935 with 5 steps gives raw
  // 187 and magnitude 100, and 2 × 100 = 200 is the first multiple to reach it, so the step is
  // 200.
  if (range <= 0) range = 1;
  maxSteps = std::max(maxSteps, 1);
  const double raw = range / maxSteps;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude * 10;
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * magnitude >= raw - 1e-12) {
      step = m * magnitude;
      break;
    }
  // The step is rounded up to a whole number of increments, at least one. An increment of 10 turns
  // a step of 0.5 into 10 and leaves a step of 200 as it is.
  if (increment > 0) step = std::max(1.0, std::ceil(step / increment - 1e-9)) * increment;
  return step;
}

// Steps of 1 or more need no decimals. A step of 0.2 needs 1 and a step of 0.05 needs 2; the
// result is capped at 4, and the 1e-9 keeps exactly 0.1 at one decimal.
int DecimalsOf(double step) {
  if (step >= 1) return 0;
  return std::min(4, int(std::ceil(-std::log10(step) - 1e-9)));
}

// Category labels must differ; equal month letters are told apart by
// invisible marks.
QString UniqueLabel(QString label, std::map<QString, int>& seen) {
  // The first use of a label leaves it unchanged, the second adds one zero-width space, the third
  // adds two, and so on.
  const int n = seen[label]++;
  for (int i = 0; i < n; ++i)
    label.append(QChar(0x200B));
  return label;
}

}  // namespace

void TChartAxis::SetMinMax(double minimum, double maximum) {
  // Fixing the range turns off automatic ranging, so ApplyAxis uses these bounds without rounding
  // them to the step.
  Automatic = false;
  Minimum = minimum;
  Maximum = maximum;
}

// ---------------------------------------------------------------------------

TChartSeries::TChartSeries(TChart* chart, const QString& name) : QObject(chart), chart_(chart) {
  setObjectName(name);
  // Registering here is what makes Refresh draw the series and the chart's destructor delete it.
  chart_->series_.push_back(this);
}

TChartSeries::~TChartSeries() {
  auto& list = chart_->series_;
  // Removing itself from the list is what lets the chart's destructor loop come to an end.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// ---------------------------------------------------------------------------

TChart::TChart(QWidget* parent, const QString& name) : QChartView(parent) {
  setObjectName(name);
  setRenderHint(QPainter::Antialiasing);
  // The chart keeps its design size whether or not the window was ever
  // shown, so a print lays it out as the screen does.
  setFixedSize(kChartDesignSize.toSize());
  // The plot is not mirrored in the right-to-left application: days run to
  // the right as on paper, and Persian texts are drawn in display order.
  setLayoutDirection(Qt::LeftToRight);
  QChart* c = chart();
  c->resize(kChartDesignSize);
  c->setLocale(QLocale(QLocale::Persian, QLocale::Iran));
  c->setLocalizeNumbers(true);
  c->setBackgroundRoundness(0);
  c->setPlotAreaBackgroundVisible(true);
  c->setPlotAreaBackgroundBrush(QColor(0xF2, 0xF2, 0xF2));
  c->legend()->setAlignment(Qt::AlignRight);
  // Both bottom axes are created and added once; Refresh picks one of them as bottom_ and hides
  // the other.
  left_ = new QValueAxis(this);
  right_ = new QValueAxis(this);
  right_->setGridLineVisible(false);  // the left axis draws the grid
  bottomValues_ = new QValueAxis(this);
  bottomLabels_ = new QCategoryAxis(this);
  bottomLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  c->addAxis(bottomValues_, Qt::AlignBottom);
  c->addAxis(bottomLabels_, Qt::AlignBottom);
  c->addAxis(left_, Qt::AlignLeft);
  c->addAxis(right_, Qt::AlignRight);
  bottom_ = bottomValues_;
  TitleFont = ChartFont(QStringLiteral("IPT.Traffic"), 12, true);
  LegendFont = ChartFont(QStringLiteral("Times New Roman"), 8, false);
  for (TChartAxis* axis : {&LeftAxis, &RightAxis, &BottomAxis}) {
    axis->TitleFont = ChartFont(QStringLiteral("Times New Roman"), 9, true);
    axis->LabelsFont = ChartFont(QStringLiteral("IPT.Lotus"), 10, true);
  }
  // Watching the chart and its legend is what lets eventFilter hold back their layout requests.
  c->installEventFilter(this);
  c->legend()->installEventFilter(this);
}

bool TChart::eventFilter(QObject* watched, QEvent* event) {
  // While waiting, each layout request is swallowed, and each object that asked is recorded once
  // so that LayOutNow can replay the request.
  if (layoutWaits_ && event->type() == QEvent::LayoutRequest) {
    if (std::find(layoutAsked_.begin(), layoutAsked_.end(), watched) == layoutAsked_.end())
      layoutAsked_.push_back(watched);
    return true;
  }
  return QChartView::eventFilter(watched, event);
}

void TChart::LayOutNow() {
  if (!layoutWaits_) return;
  // The flag is cleared before replaying, so the replayed requests pass through the filter instead
  // of being held again; exchange also empties the list.
  layoutWaits_ = false;
  for (QObject* item : std::exchange(layoutAsked_, {})) {
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(item, &request);
  }
}

void TChart::showEvent(QShowEvent* event) {
  // Refreshes only if nothing has refreshed the chart yet, then releases the held layout before
  // the view is shown.
  if (!refreshed_) Refresh();
  LayOutNow();
  QChartView::showEvent(event);
}

TChart::~TChart() {
  // Each delete removes the last series from series_ through its destructor, so this loop shrinks
  // the list and stops.
  while (!series_.empty())
    delete series_.back();
}

QValueAxis* TChart::DrawnAxis(Qt::Alignment side) const {
  switch (side) {
    case Qt::AlignLeft: return left_;
    case Qt::AlignRight: return right_;
    // bottom_ is whichever bottom axis the last Refresh chose.
    case Qt::AlignBottom: return bottom_;
    default: return nullptr;
  }
}

QColor TChart::DrawnColor(const TChartSeries* series) const {
  // An explicit colour wins. Otherwise the colour comes from the series' place in the list and
  // wraps around, so the fifteenth series (index 14) takes the first entry again.
  if (series->SeriesColor.isValid()) return series->SeriesColor;
  // The chart pack's palette by the series' place in the list, white left out.
  static const unsigned kPalette[] = {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0x808080, 0xFF00FF, 0x808000,
                                      0x800000, 0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00};
  const auto at = std::find(series_.begin(), series_.end(), series) - series_.begin();
  return ColorFromTColor(kPalette[std::size_t(at) % std::size(kPalette)]);
}

// An automatic axis spans the data, or 0 to 1 when there is none, and is then widened outward to
// whole steps. For example, data from 3 to 47 on the 480-pixel bottom axis gives 10 steps at most,
// a step of 5, and a range of 0 to 50. One tick is allowed per 45 pixels, and ticks are anchored
// at 0.
void TChart::ApplyAxis(const TChartAxis& model, QValueAxis* axis, bool hasData, double dataMin, double dataMax,
                       double lengthPx) {
  double lo = model.Minimum, hi = model.Maximum;
  if (model.Automatic) {
    lo = hasData ? dataMin : 0;
    hi = hasData ? dataMax : 1;
    if (hi <= lo) hi = lo + 1;
  }
  if (hi <= lo) hi = lo + 1;  // a fixed range left at 0..0 still draws
  const double step = NiceStep(hi - lo, int(lengthPx / 45), model.Increment);
  if (model.Automatic) {
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
  }
  axis->setRange(lo, hi);
  axis->setReverse(model.Inverted);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  // The label format uses just enough decimals for the step, for example "%.1f" for a step of 0.2.
  axis->setLabelFormat(QStringLiteral("%.%1f").arg(DecimalsOf(step)));
  axis->setLabelsFont(model.LabelsFont);
  axis->setTitleFont(model.TitleFont);
  axis->setTitleText(ReportText(model.Title, model.TitleFont));
  axis->setVisible(model.Visible);
}

void TChart::Refresh() {
  refreshed_ = true;
  QChart* c = chart();
  // Every Qt series is rebuilt from the models on each refresh.
  c->removeAllSeries();

  c->setTitle(ReportText(TitleText, TitleFont));
  c->setTitleFont(TitleFont);
  c->setTitleBrush(TitleColor);
  // MarginTop is a percentage of the design height: a value of 5 gives qRound(17.15) = 17 pixels.
  c->setMargins(QMargins(4, qRound(MarginTop * kChartDesignSize.height() / 100), 4, 4));
  c->legend()->setVisible(LegendVisible);
  c->legend()->setFont(LegendFont);
  // A Persian legend reads from the right: marker, then text, then the next.
  c->legend()->setLayoutDirection(IsIptFamily(LegendFont.family()) ? Qt::RightToLeft : Qt::LeftToRight);

  struct TRange {
    bool Any = false;
    double Lo = 0, Hi = 0;
    // The first value sets both ends; every later value only widens the range.
    void Take(double v) {
      Lo = Any ? std::min(Lo, v) : v;
      Hi = Any ? std::max(Hi, v) : v;
      Any = true;
    }
  } xRange, leftRange, rightRange;

  // Bars on one side of one stacking share one bar group, one bar per index.
  struct TBarGroup {
    std::vector<TBarSeries*> Members;
  };
  // Keyed by (right axis, stacking); the map's order puts the left-axis groups before the
  // right-axis ones.
  std::map<std::pair<bool, TMultiBar>, TBarGroup> groups;
  std::vector<std::pair<int, QString>> categoryLabels;
  bool anyRight = false;

  for (TChartSeries* s : series_) {
    anyRight = anyRight || s->OnRightAxis;
    if (auto* bars = qobject_cast<TBarSeries*>(s)) {
      groups[{bars->OnRightAxis, bars->MultiBar}].Members.push_back(bars);
      continue;
    }
    auto* fast = static_cast<TFastLineSeries*>(s);
    auto* line = new QLineSeries;
    line->setName(ReportText(s->Title, LegendFont));
    QPen pen(DrawnColor(s), fast->PenWidth);
    line->setPen(pen);
    for (const auto& p : s->Points()) {
      line->append(p.X, p.Y);
      xRange.Take(p.X);
      (s->OnRightAxis ? rightRange : leftRange).Take(p.Y);
    }
    // Line series carry their side as a property, which the attach pass reads further down.
    line->setProperty("OnRightAxis", s->OnRightAxis);
    c->addSeries(line);
  }

  std::vector<std::pair<QAbstractBarSeries*, bool>> barSeries;
  for (auto& [key, group] : groups) {
    const bool right = key.first;
    const bool stacked = key.second == TMultiBar::mbStacked;
    QAbstractBarSeries* qs = stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
    qs->setBarWidth(stacked ? 0.7 : 0.8);
    std::map<int, double> sums;  // stacked heights per index
    for (TBarSeries* bars : group.Members) {
      auto* set = new QBarSet(ReportText(bars->Title, LegendFont));
      set->setColor(DrawnColor(bars));
      set->setBorderColor(DrawnColor(bars));
      // Bars stand at whole x values: the bar at index i is drawn at x = i.
      QList<qreal> values;
      for (const auto& p : bars->Points()) {
        // X values are rounded to an index, and negative ones are dropped. Gaps are filled with 0,
        // so points at x 0 and 3 give the values y0, 0, 0, y3.
        const int index = int(std::lround(p.X));
        if (index < 0) continue;
        while (values.size() <= index)
          values.append(0);
        values[index] = p.Y;
        // Half a unit on each side keeps whole bars inside the x range.
        xRange.Take(index - 0.5);
        xRange.Take(index + 0.5);
        // Stacked bars are ranged by their per-index sums, taken after the loop; side-by-side bars
        // are ranged by each value.
        if (stacked)
          sums[index] += p.Y;
        else
          (right ? rightRange : leftRange).Take(p.Y);
        // Only labelled points add category labels; duplicate indexes are kept and made unique
        // below.
        if (!p.Label.empty()) categoryLabels.emplace_back(index, ReportText(p.Label, BottomAxis.LabelsFont));
      }
      set->append(values);
      qs->append(set);
    }
    for (const auto& [index, sum] : sums)
      (right ? rightRange : leftRange).Take(sum);
    if (!group.Members.empty()) (right ? rightRange : leftRange).Take(0);  // bars stand on zero
    c->addSeries(qs);
    barSeries.emplace_back(qs, right);
  }

  // Month letters under a pattern's periods replace the numbers.
  for (const QString& label : bottomLabels_->categoriesLabels())
    bottomLabels_->remove(label);
  if (!categoryLabels.empty()) {
    std::map<QString, int> seen;
    std::sort(categoryLabels.begin(), categoryLabels.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, label] : categoryLabels)
      bottomLabels_->append(UniqueLabel(label, seen), index);
    // With labels present, the category axis replaces the numeric bottom axis.
    bottom_ = bottomLabels_;
  } else {
    bottom_ = bottomValues_;
  }
  bottomValues_->setVisible(bottom_ == bottomValues_);
  bottomLabels_->setVisible(bottom_ == bottomLabels_);

  for (QAbstractSeries* qs : c->series()) {
    bool right = qs->property("OnRightAxis").toBool();
    for (const auto& [bars, onRight] : barSeries)
      if (bars == qs) right = onRight;
    qs->attachAxis(bottom_);
    qs->attachAxis(right ? right_ : left_);
  }

  const double width = kChartDesignSize.width(), height = kChartDesignSize.height();
  ApplyAxis(BottomAxis, bottom_, xRange.Any, xRange.Lo, xRange.Hi, width);
  // The side axes get three quarters of the 343-pixel height when working out ticks, so about 257
  // pixels and at most 5 steps.
  ApplyAxis(LeftAxis, left_, leftRange.Any, leftRange.Lo, leftRange.Hi, height * 0.75);
  ApplyAxis(RightAxis, right_, rightRange.Any, rightRange.Lo, rightRange.Hi, height * 0.75);
  // The right axis is shown only when some series uses it.
  right_->setVisible(anyRight && RightAxis.Visible);
  if (bottom_ == bottomLabels_) {
    // The category axis takes the raw range of the bars, for example -0.5 to 11.5 for indexes 0 to
    // 11, instead of the range rounded to whole steps.
    if (BottomAxis.Automatic && xRange.Any) bottomLabels_->setRange(xRange.Lo, xRange.Hi);
    bottomLabels_->setVisible(BottomAxis.Visible);
  }

  // Untitled series get no legend entry.
  for (QLegendMarker* marker : c->legend()->markers())
    if (marker->label().isEmpty()) marker->setVisible(false);
}

void TChart::Draw(QPainter& painter, const QRectF& target) {
  if (!refreshed_) Refresh();
  LayOutNow();
  QChart* c = chart();
  // The chart is resized to its design size and its layout is activated, and pending non-input
  // events are processed so that its geometry settles before it is rendered. Only the design-size
  // area at the chart's position is drawn into target, keeping its aspect ratio.
  c->resize(kChartDesignSize);
  if (c->layout()) c->layout()->activate();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  scene()->render(&painter, target, QRectF(c->pos(), kChartDesignSize), Qt::KeepAspectRatio);
}

// ---------------------------------------------------------------------------

namespace {

QWidget* MakePanel(QWidget* parent, const QString& name, TChart*& chart, const QString& chartName) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  chart = new TChart(panel, chartName);
  layout->addWidget(chart);
  // Panels start hidden; FormShow shows only the current one.
  panel->hide();
  return panel;
}

template <class T>
T* MakeSeries(TChart* chart, const char* name, const char* title, QColor color, bool right = false) {
  // Constructing the series registers it with the chart, which then owns it.
  auto* s = new T(chart, QString::fromLatin1(name));
  s->Title = title;
  s->SeriesColor = color;
  s->OnRightAxis = right;
  return s;
}

}  // namespace

TfmChart::TfmChart(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmChart"));
  setWindowTitle(QStringLiteral("Chart"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The button panel takes 383 − 343 = 40 pixels, which leaves the chart its design size.
  setFixedSize(480, 383);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  outer->addWidget(Panel1);
  auto* client = new QVBoxLayout(Panel1);
  client->setContentsMargins(0, 0, 0, 0);
  client->setSpacing(0);

  // The five panels lie on one another; only the caller's is shown.
  auto* stack = new QGridLayout;
  pnlDr = MakePanel(Panel1, QStringLiteral("pnlDr"), DrChart, QStringLiteral("DrChart"));
  pnlKc = MakePanel(Panel1, QStringLiteral("pnlKc"), KcChart, QStringLiteral("KcChart"));
  pnlTabkhir = MakePanel(Panel1, QStringLiteral("pnlTabkhir"), TabkhirChart, QStringLiteral("TabkhirChart"));
  pnlAbiari = MakePanel(Panel1, QStringLiteral("pnlAbiari"), IrrChart, QStringLiteral("IrrChart"));
  pnlPattern = MakePanel(Panel1, QStringLiteral("pnlPattern"), PatternChart, QStringLiteral("PatternChart"));
  for (QWidget* panel : {pnlDr, pnlKc, pnlTabkhir, pnlAbiari, pnlPattern})
    stack->addWidget(panel, 0, 0);
  client->addLayout(stack, 1);

  pnlButtons = new QWidget(Panel1);
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  pnlButtons->setFixedHeight(int(383 - kChartDesignSize.height()));
  auto* buttons = new QHBoxLayout(pnlButtons);
  buttons->setContentsMargins(8, 4, 8, 4);
  btnReturn = new QPushButton(pnlButtons);
  btnReturn->setObjectName(QStringLiteral("btnReturn"));
  btnPrint = new QPushButton(pnlButtons);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  buttons->addStretch();
  buttons->addWidget(btnPrint);
  buttons->addWidget(btnReturn);
  buttons->addStretch();
  client->addWidget(pnlButtons);
  connect(btnPrint, &QPushButton::clicked, this, &TfmChart::btnPrintClick);
  connect(btnReturn, &QPushButton::clicked, this, &TfmChart::btnReturnClick);

  const QColor red(Qt::red), darkPurple = ColorFromTColor(8388672);

  // Root-zone depletion: the depletion grows downwards from the top.
  Series4 = MakeSeries<TFastLineSeries>(DrChart, "Series4", "Dr", ColorFromTColor(8454143));
  Series5 = MakeSeries<TFastLineSeries>(DrChart, "Series5", "Raw", red);
  Series6 = MakeSeries<TFastLineSeries>(DrChart, "Series6", "Taw", darkPurple);
  Series10 = MakeSeries<TBarSeries>(DrChart, "Series10", "Irrigation", ColorFromTColor(64), true);
  Series9 = MakeSeries<TBarSeries>(DrChart, "Series9", "precipitation", ColorFromTColor(0x008000), true);
  for (TFastLineSeries* s : {Series4, Series5, Series6})
    s->PenWidth = 3;
  // The fixed range from 0 to 935, inverted, makes depletion grow downward from the top, while the
  // bars use a fixed right axis from 0 to 1200.
  DrChart->LeftAxis.SetMinMax(0, 935);
  DrChart->LeftAxis.Inverted = true;
  DrChart->LeftAxis.Title = "Dr ( mm )";
  DrChart->RightAxis.SetMinMax(0, 1200);
  DrChart->RightAxis.Title = "Irrigation Depth";
  DrChart->MarginTop = 5;

  Series2 = MakeSeries<TFastLineSeries>(KcChart, "Series2", "Ke + Kcb", red);
  Series3 = MakeSeries<TFastLineSeries>(KcChart, "Series3", "Kcb", darkPurple);
  Series7 = MakeSeries<TBarSeries>(KcChart, "Series7", "Irrigation", QColor(Qt::blue), true);
  Series8 = MakeSeries<TBarSeries>(KcChart, "Series8", "Precipitation", QColor(Qt::yellow), true);
  for (TFastLineSeries* s : {Series2, Series3})
    s->PenWidth = 3;
  KcChart->LeftAxis.SetMinMax(0, 1.5);
  KcChart->LeftAxis.Title = "Kc";
  // The right axis stays automatic, but its steps are always whole multiples of 10.
  KcChart->RightAxis.Increment = 10;
  KcChart->RightAxis.Title = "Irrigation Depth";

  Series1 = MakeSeries<TFastLineSeries>(TabkhirChart, "Series1", "", red);
  Series1->PenWidth = 3;
  // A fixed x range from 0 to 375 with steps that are multiples of 5.
  TabkhirChart->BottomAxis.SetMinMax(0, 375);
  TabkhirChart->BottomAxis.Increment = 5;
  TabkhirChart->LeftAxis.Title = "ETo ( mm / day )";
  TabkhirChart->LegendVisible = false;

  // A bar series despite its name; the empty title keeps it out of the legend.
  FastLineSeries1 = MakeSeries<TBarSeries>(IrrChart, "FastLineSeries1", "", red);
  IrrChart->BottomAxis.SetMinMax(0, 100);
  IrrChart->LeftAxis.Title = "Irrigation Depth ( mm )";
  IrrChart->LegendVisible = false;

  PatternChart->LeftAxis.Title = "ETc(mm/period)";
  // No series are made here. The IPT legend font makes Refresh lay out this legend right to left.
  PatternChart->LegendFont = ChartFont(QStringLiteral("IPT.Titr"), 9, true);

  FormCreate();
}

TfmChart::~TfmChart() = default;

void TfmChart::FormCreate() {
  const QFont buttonFont = ChartFont(QStringLiteral("IPT.Traffic"), 10, true);
  btnReturn->setFont(buttonFont);
  btnPrint->setFont(buttonFont);
  btnReturn->setText(ReportText(Ipt("بازگشت"), buttonFont));
  btnPrint->setText(ReportText(Ipt("چاپ"), buttonFont));

  const QFont persianTitle = ChartFont(QStringLiteral("IPT.Lotus"), 10, true);
  const std::string dayCount = Ipt("روز از کاشت");
  struct {
    TChart* Chart;
    const char* Title;
    std::string Bottom;
  } const titles[] = {
      {DrChart, "کمبود رطوبت ناحیه ریشه", dayCount},        {KcChart, "ضریب گیاهی", dayCount},
      {TabkhirChart, "تبخیر و تعرق گیاه مرجع", Ipt("روز")}, {IrrChart, "عمق آبیاری", dayCount},
      {PatternChart, "نیاز آبی الگوی کشت", Ipt("دوره")},
  };
  for (const auto& t : titles) {
    // The titles are converted to IPT glyph code, and each bottom axis title uses the Persian
    // font.
    t.Chart->TitleText = Ipt(t.Title);
    t.Chart->BottomAxis.Title = t.Bottom;
    t.Chart->BottomAxis.TitleFont = persianTitle;
  }
}

void TfmChart::FormShow() {
  // Refreshes each time the dialog is shown, so data set since the last show gets drawn.
  if (CurrentChart) CurrentChart->Refresh();
  if (CurrentPanel) CurrentPanel->show();
}

void TfmChart::FormClose() {
  // Hiding the panel on close keeps it from showing under a different panel the next time.
  if (CurrentPanel) CurrentPanel->hide();
}

void TfmChart::showEvent(QShowEvent* event) {
  // Only shows and hides that come from the program act, not those sent by the window system.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TfmChart::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) FormClose();
  QDialog::hideEvent(event);
}

bool TfmChart::PrintChart(QPrinter& printer) {
  if (!CurrentChart) return false;
  // Refreshes every time, so the print reflects the current data.
  CurrentChart->Refresh();
  // A full page puts the paper's origin at the device origin, so the border is measured from the
  // paper's edge.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The whole chart across the page inside a 15 mm border, as it looks on
  // the screen.
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  // Fifteen millimetres in device pixels: about 354 pixels at 600 dpi.
  const double border = 15.0 * printer.logicalDpiX() / 25.4;
  QRectF target(0, 0, paper.width(), paper.height());
  target.adjust(border, border, -border, -border);
  QSizeF size = kChartDesignSize;
  // The design size is scaled to fit inside the border and anchored at its top-left corner.
  size.scale(target.size(), Qt::KeepAspectRatio);
  target.setSize(size);
  CurrentChart->Draw(painter, target);
  return painter.end();
}

QPrinter& TfmChart::ChartPrinter() { return printer_.Printer(); }

void TfmChart::btnPrintClick() {
  // A printed chart needs no message; no printer and a failed print each show their own Persian
  // message.
  switch (printer_.Print([this](QPrinter& printer) { return PrintChart(printer); })) {
    case TDirectPrinter::TOutcome::Printed: break;
    case TDirectPrinter::TOutcome::NoPrinter:
      ShowPersianMessage(Persian("چاپگری روی این رایانه آماده نیست؛ نمودار چاپ نشد"));
      break;
    case TDirectPrinter::TOutcome::Failed: ShowPersianMessage(Persian("چاپ نمودار انجام نشد")); break;
  }
}

void TfmChart::btnReturnClick() { close(); }
