#pragma once
// The one-page report of a crop's net-irrigation table. The form is made at
// start-up and never shown; its labels keep the last report's values.

#include <QWidget>

#include <array>
#include <string>

class TQuickRep;

namespace zehkan {

class TfmPrint : public QWidget {
  Q_OBJECT
 public:
  explicit TfmPrint(QWidget* parent = nullptr);

  TQuickRep* qrPrintIrr = nullptr;

  // The 37 captions l1 to l37 in the report fonts' glyph code; index 0 unused.
  static const std::array<std::string, 38>& Texts();

 public slots:
  void FormCreate();
};

extern TfmPrint* fmPrint;

}  // namespace zehkan
