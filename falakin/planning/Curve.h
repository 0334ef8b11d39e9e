#pragma once
// The one chart window the result windows share, and the small chart model
// its callers fill: series of points in list order, axes that are automatic
// until a caller fixes their range, Persian titles in the IPT fonts.

#include <QChartView>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <string>
#include <vector>

#include "platform/report/DirectPrinter.h"

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class QValueAxis;
class QCategoryAxis;
class TChart;

class TChartAxis {
 public:
  // Fixes the range; the axis stops following the data.
  void SetMinMax(double minimum, double maximum);

  bool Automatic = true;
  double Minimum = 0;
  double Maximum = 0;
  bool Inverted = false;
  double Increment = 0;  // smallest step between labels; 0 = free
  bool Visible = true;
  std::string Title;  // bytes in the code of TitleFont's family
  QFont TitleFont;
  QFont LabelsFont;
};

// Where a bar series stands beside the others of its chart.
enum class TMultiBar { mbSide, mbStacked };

class TChartSeries : public QObject {
  Q_OBJECT
 public:
  struct TPoint {
    double X;
    double Y;
    std::string Label;
  };

  // Adds itself at the end of the chart's series list; deleting it takes it
  // out again.
  TChartSeries(TChart* chart, const QString& name);
  ~TChartSeries() override;

  TChart* ParentChart() const { return chart_; }

  void Clear() { points_.clear(); }
  void AddXY(double x, double y, const std::string& label = {}) { points_.push_back({x, y, label}); }
  // The next point, at x = the number of points so far.
  void Add(double y, const std::string& label = {}) { AddXY(double(points_.size()), y, label); }
  int Count() const { return int(points_.size()); }
  const std::vector<TPoint>& Points() const { return points_; }

  std::string Title;   // bytes in the code of the legend's font
  QColor SeriesColor;  // invalid: the chart's next palette colour
  bool OnRightAxis = false;

 private:
  TChart* chart_;
  std::vector<TPoint> points_;
};

class TFastLineSeries : public TChartSeries {
  Q_OBJECT
 public:
  using TChartSeries::TChartSeries;
  double PenWidth = 1;
};

class TBarSeries : public TChartSeries {
  Q_OBJECT
 public:
  using TChartSeries::TChartSeries;
  TMultiBar MultiBar = TMultiBar::mbSide;
};

// One chart: the model above drawn by Qt Charts. Refresh() builds the drawn
// chart from the model; the window calls it before showing or printing, and
// a chart never refreshed builds it when first shown or drawn.
class TChart : public QChartView {
  Q_OBJECT
 public:
  TChart(QWidget* parent, const QString& name);
  // Frees the series while their list still exists: each one takes itself
  // out of it.
  ~TChart() override;

  TChartSeries* Series(int index) const { return series_.at(std::size_t(index)); }
  // The colour a series without its own colour is drawn in.
  QColor DrawnColor(const TChartSeries* series) const;
  int SeriesCount() const { return int(series_.size()); }

  void Refresh();
  // Draws the whole chart, at its design proportions, into `target` (device
  // coordinates of the painter).
  void Draw(QPainter& painter, const QRectF& target);

  std::string TitleText;  // bytes in the code of TitleFont's family
  QFont TitleFont;
  QColor TitleColor = Qt::blue;
  TChartAxis LeftAxis, RightAxis, BottomAxis;
  bool LegendVisible = true;
  QFont LegendFont;
  int MarginTop = 0;  // room above the title, in percent of the chart's height

  // The axes as drawn, for the windows' tests.
  QValueAxis* DrawnAxis(Qt::Alignment side) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TChartSeries;
  // Ends the wait for the first showing or drawing: the drawn chart is laid
  // out now, as far as it was asked to be.
  void LayOutNow();
  void ApplyAxis(const TChartAxis& model, QValueAxis* axis, bool hasSeries, double dataMin, double dataMax,
                 double lengthPx);

  std::vector<TChartSeries*> series_;
  // Made once: Qt Charts removes an axis's drawing only when the event loop
  // next runs, too late for a print.
  QValueAxis* left_;
  QValueAxis* right_;
  QValueAxis* bottomValues_;
  QCategoryAxis* bottomLabels_;
  QValueAxis* bottom_;
  // Laying out a chart builds every label of its axes. The chart window and
  // its five charts are made at start-up but seldom shown, so the layout
  // waits until a chart is first shown or drawn.
  bool layoutWaits_ = true;
  std::vector<QObject*> layoutAsked_;
  // Building the drawn chart loads its fonts, which start-up need not wait
  // for either.
  bool refreshed_ = false;
};

class TfmChart : public QDialog {
  Q_OBJECT
 public:
  explicit TfmChart(QWidget* parent = nullptr);
  ~TfmChart() override;

  // Set by the caller before each showing.
  QWidget* CurrentPanel = nullptr;
  TChart* CurrentChart = nullptr;

  QWidget* Panel1;
  QWidget* pnlDr;
  QWidget* pnlKc;
  QWidget* pnlTabkhir;
  QWidget* pnlAbiari;
  QWidget* pnlPattern;
  QWidget* pnlButtons;
  TChart* DrChart;
  TChart* KcChart;
  TChart* TabkhirChart;
  TChart* IrrChart;
  TChart* PatternChart;
  TFastLineSeries* Series1;  // TabkhirChart
  TFastLineSeries* Series2;  // KcChart
  TFastLineSeries* Series3;
  TBarSeries* Series7;
  TBarSeries* Series8;
  TFastLineSeries* Series4;  // DrChart
  TFastLineSeries* Series5;
  TFastLineSeries* Series6;
  TBarSeries* Series10;
  TBarSeries* Series9;
  TBarSeries* FastLineSeries1;  // IrrChart: a bar series despite its name
  QPushButton* btnPrint;
  QPushButton* btnReturn;

  // The whole-chart print of CurrentChart on `printer`.
  bool PrintChart(QPrinter& printer);

  // The printer the print button prints on next: the machine's printer,
  // kept apart from the reports' printer so that a chart never lands in the
  // file chosen for a report nor leaves that printer unusable.
  QPrinter& ChartPrinter();

 public slots:
  void FormCreate();
  void FormShow();
  void FormClose();
  void btnPrintClick();
  void btnReturnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TDirectPrinter printer_;
};

extern TfmChart* fmChart;
