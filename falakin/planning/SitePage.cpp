/*
 * Builds the site page's controls on the given widget at fixed positions and returns pointers to
 * them in a TSitePage. The two station lists sit side by side, each with its key list from
 * NewKeyList, and the two move buttons sit in the gap between them. The basin and soil texture are
 * sunken read-only boxes, and the height and coordinate edits are number edits with input filters.
 * The widgets constructed here take page as their Qt parent, so the returned struct only points at
 * them and owns nothing.
 */
#include "falakin/planning/SitePage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "falakin/planning/InputPages.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/KeyList.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"

namespace {

// A list of station names, from its left edge.
template <class TList>
TList* StationList(QWidget* page, const char* name, int left) {
  // The top and the 184x130 size are shared, so the two lists differ only in their left edge: 320
  // for the province's stations and 20 for the chosen ones.
  auto* list = new TList(page);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(IranSystemFont());
  list->setGeometry(left, 24, 184, 130);
  return list;
}

// A read-only value in a sunken box.
template <class TBox>
TBox* SunkenBox(QWidget* page, const char* name, const QRect& at) {
  auto* box = new TBox(page);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(at);
  box->setFrameShape(QFrame::Panel);
  box->setFrameShadow(QFrame::Sunken);
  return box;
}

}  // namespace

TSitePage BuildSitePage(QWidget* page) {
  // Value-initialized, so any pointer this builder does not set stays null.
  TSitePage p{};
  PageText(page, "lblStations", "ایستگاه‌های استان", QRect(330, 2, 170, 20));
  p.lbxStation = StationList<TPListBox>(page, "lbxStation", 320);
  p.tmplbxStation = NewKeyList(page, "tmplbxStation");
  PageText(page, "lblMoaref", "ایستگاه‌های معرف", QRect(30, 2, 170, 20));
  p.lbxMoaref = StationList<TnmListBox>(page, "lbxMoaref", 20);
  p.tmplbxMoaref = NewKeyList(page, "tmplbxMoaref");
  // Both buttons sit at x 240, between the lists at 20 and 320, and start disabled.
  // TSitePanel::StationsClick and ChosenClick enable them only while their list has a selection.
  auto mover = [page](const char* name, int y) {
    auto* b = new QToolButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(240, y, 44, 26);
    b->setEnabled(false);
    return b;
  };
  p.spdbtnAddStation = mover("spdbtnAddStation", 50);
  p.spdbtnDelStation = mover("spdbtnDelStation", 96);

  PageText(page, "lblHozeh", "حوضه آبریز", QRect(410, 162, 94, 22));
  p.edtHozehAbriz = SunkenBox<TnmLabel>(page, "edtHozehAbriz", QRect(250, 162, 156, 22));
  PageText(page, "lblEghlim", "اقلیم", QRect(170, 162, 70, 22));
  p.cmbEghlim = new TnmComboBox(page);
  p.cmbEghlim->setObjectName(QStringLiteral("cmbEghlim"));
  p.cmbEghlim->setGeometry(20, 162, 146, 22);
  PageText(page, "lblBaftKhak", "بافت خاک", QRect(410, 192, 94, 22));
  p.edtBaftKhak = SunkenBox<QLabel>(page, "edtBaftKhak", QRect(250, 192, 156, 22));
  AlignText(p.edtBaftKhak, Qt::AlignRight | Qt::AlignVCenter);
  p.edtBaftKhak->setLayoutDirection(Qt::LeftToRight);
  PageText(page, "lblHeight", "ارتفاع (متر)", QRect(160, 192, 80, 22));
  p.edtHeight = NumberEdit(page, "edtHeight", QRect(80, 192, 70, 22));
  // Height takes the signed filter, while the four coordinate edits below take the integer filter.
  UseSignedFilter(p.edtHeight);

  PageText(page, "lblTol", "طول جغرافیایی: درجه", QRect(340, 226, 164, 22));
  p.edtDTol = NumberEdit(page, "edtDTol", QRect(294, 226, 40, 22), "", 2);
  PageText(page, "lblMTol", "دقیقه", QRect(250, 226, 40, 22));
  p.edtMTol = NumberEdit(page, "edtMTol", QRect(204, 226, 40, 22), "", 2);
  // Only the longitude edits are read-only; the latitude edits stay editable. All four are
  // overwritten when the site panel writes a centroid.
  p.edtDTol->setReadOnly(true);
  p.edtMTol->setReadOnly(true);
  PageText(page, "lblArz", "عرض جغرافیایی: درجه", QRect(340, 256, 164, 22));
  p.edtDArz = NumberEdit(page, "edtDArz", QRect(294, 256, 40, 22), "", 2);
  PageText(page, "lblMArz", "دقیقه", QRect(250, 256, 40, 22));
  p.edtMArz = NumberEdit(page, "edtMArz", QRect(204, 256, 40, 22), "", 2);
  for (QLineEdit* e : {p.edtDTol, p.edtMTol, p.edtDArz, p.edtMArz})
    UseIntegerFilter(e);
  return p;
}
