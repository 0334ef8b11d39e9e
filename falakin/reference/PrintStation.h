#pragma once
// The report form of one station's daily data. It is built at start-up and
// kept for the whole run; no command shows, previews or prints it.

#include <QWidget>

#include <array>
#include <string>

class TQRCompositeReport;
class TQRLabel;
class TQuickRep;

class TfmPrintStation : public QWidget {
  Q_OBJECT
 public:
  explicit TfmPrintStation(QWidget* parent = nullptr);

  TQuickRep* QuickRep1 = nullptr;  // title: station, province, position
  TQuickRep* QuickRep2 = nullptr;  // the days, from tbAlgo
  TQRCompositeReport* qrcStation = nullptr;
  TQRLabel* lblcIrrTitle = nullptr;

  // Column headings 1..9 in the report fonts' glyph code: seven climate
  // values, the month, the day.
  static const std::array<std::string, 10>& Headings();

 public slots:
  void FormCreate();
  void qrcStationAddReports(TQRCompositeReport& report);
};

extern TfmPrintStation* fmPrintStation;
