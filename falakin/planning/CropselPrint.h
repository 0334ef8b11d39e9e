#pragma once
// The printed optimal cropping pattern: the plain, the water of each month,
// one line per crop and the totals.

#include <QWidget>

#include <array>
#include <string>

class TQuickRep;

class TfmCropselPrint : public QWidget {
  Q_OBJECT
 public:
  explicit TfmCropselPrint(QWidget* parent = nullptr);

  TQuickRep* qrCropPattern = nullptr;

  // The ten column and summary headings (IPT glyph code), lblH1..lblH10.
  static const std::array<std::string, 11>& Headings();

 private:
  void FormCreate();
};

extern TfmCropselPrint* fmCropselPrint;
