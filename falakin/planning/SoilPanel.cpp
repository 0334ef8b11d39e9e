/*
 * Lays out five captioned number edits in two columns, offset by at, and reads the three moisture
 * edits back as soil constants. The salinity and leaching texts are read elsewhere, by
 * ReadBalanceOptions, as raw text.
 */
#include "falakin/planning/SoilPanel.h"

#include <QLabel>
#include <QLineEdit>

#include "falakin/planning/InputPages.h"
#include "persian/text/PersianText.h"

TSoilPanel::TSoilPanel(QWidget* page, QPoint at) : QObject(page) {
  const int x = at.x(), y = at.y();
  auto row = [&](QLineEdit*& e, const char* name, const char* caption, const char* unit, int col, int r,
                 const char* text) {
    // Column 0 is shifted 250 to the right, and rows are 28 apart. For example, leaching (column
    // 1, row 1) has its caption at x+90, its edit at x+30 and its unit at x-20, all at y+28.
    const int left = x + (col == 0 ? 250 : 0);
    PageText(page, nullptr, caption, QRect(left + 90, y + r * 28, 150, 22));
    e = NumberEdit(page, name, QRect(left + 30, y + r * 28, 56, 22), text);
    PageText(page, nullptr, unit, QRect(left - 20, y + r * 28, 46, 22), true);
  };
  row(edtZRotobat, "edtZRotobat", "رطوبت ظرفیت زراعی", "cm3/cm3", 0, 0, "");
  row(edtPRotobat, "edtPRotobat", "رطوبت نقطه پژمردگی", "cm3/cm3", 0, 1, "");
  row(edtKhRotobat, "edtKhRotobat", "رطوبت اولیه خاک", "cm3/cm3", 0, 2, "");
  row(edtKeyfiat, "edtKeyfiat", "شوری آب آبیاری", "EC", 1, 0, "0/5");
  row(edtAbshoe, "edtAbshoe", "درصد آبشویی", "%", 1, 1, "5");
  for (QLineEdit* e : {edtZRotobat, edtPRotobat, edtKhRotobat, edtKeyfiat})
    UseRealFilter(e);
  // Leaching takes only whole numbers; the other four take real numbers.
  UseIntegerFilter(edtAbshoe);
}

TSoilConstants TSoilPanel::Soil() const {
  TSoilConstants s;
  s.FieldCapacity = PersianTextToFloat(EditNumberText(edtZRotobat));
  s.WiltingPoint = PersianTextToFloat(EditNumberText(edtPRotobat));
  // K is read from the initial water content edit, the same text ReadBalanceOptions passes on as
  // InitialWaterContent.
  s.K = PersianTextToFloat(EditNumberText(edtKhRotobat));
  return s;
}
