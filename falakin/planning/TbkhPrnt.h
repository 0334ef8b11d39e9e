#pragma once
// The printed year of daily reference evapotranspiration: a title page with
// the site and its stations, then one row per day of the month and one
// column per month, with the months' sums and averages and the year's total.

#include <QWidget>

#include <array>
#include <string>

class TQRCompositeReport;
class TQuickRep;

class TfmTabkhirPrint : public QWidget {
  Q_OBJECT
 public:
  explicit TfmTabkhirPrint(QWidget* parent = nullptr);

  TQuickRep* qrTabkhirTitle = nullptr;
  TQuickRep* qrTabkhirData = nullptr;  // on PrintDataModule's tbAlgo
  TQRCompositeReport* cmpqrTabkhir = nullptr;

  // Headings of lblt1..lblt9 and the column headings 1..13 (the day, then
  // the twelve months), in the report fonts' glyph code; element 0 unused.
  static const std::array<std::string, 10>& TitleHeadings();
  static const std::array<std::string, 14>& ColumnHeadings();

 public slots:
  void FormCreate();
  void cmpqrTabkhirAddReports(TQRCompositeReport& report);
};

extern TfmTabkhirPrint* fmTabkhirPrint;
