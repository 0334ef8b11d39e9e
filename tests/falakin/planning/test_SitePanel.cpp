// The site panel over a window of its own names: the lists stay in Persian
// order beside their keys, every station of the province stands in exactly
// one list, and the edits show the centroid of the chosen stations.
#include "falakin/planning/SitePanel.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include <memory>

#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/planning/Et0Gui.h"

namespace {

// A window laid out with the irrigation family's control names.
class TSiteWindow : public QDialog {
 public:
  // Every control the panel looks up is created under its object name before TSitePanel is built.
  // On a dialog without them the constructor throws, as the last test shows.
  TSiteWindow() {
    auto* layout = new QVBoxLayout(this);
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(QString::fromLatin1(name));
      layout->addWidget(w);
      return w;
    };
    cmbOstan = static_cast<TPComboBox*>(add(new TPComboBox, "cmbOstan"));
    cmbDasht = static_cast<TPComboBox*>(add(new TPComboBox, "cmbDasht"));
    // The hidden tmplbx lists hold the sort keys that sit row for row beside the visible lists.
    add(new QListWidget, "tmplbxDasht")->hide();
    edtHozehAbriz = static_cast<TnmLabel*>(add(new TnmLabel, "edtHozehAbriz"));
    cmbEghlim = static_cast<TnmComboBox*>(add(new TnmComboBox, "cmbEghlim"));
    for (const char* c : {"خشک", "نیمه خشک", "معتدل", "مرطوب"})
      cmbEghlim->AddItem(fromUnicode(c, TextCode::IranSystem));
    lbxStation = static_cast<TPListBox*>(add(new TPListBox, "lbxStation"));
    add(new QListWidget, "tmplbxStation")->hide();
    lbxMoaref = static_cast<TnmListBox*>(add(new TnmListBox, "lbxMoaref"));
    add(new QListWidget, "tmplbxMoaref")->hide();
    spdbtnAddStation = static_cast<QToolButton*>(add(new QToolButton, "spdbtnAddStation"));
    spdbtnDelStation = static_cast<QToolButton*>(add(new QToolButton, "spdbtnDelStation"));
    // Both move buttons start disabled; the panel enables one only while a station is selected in
    // the list it moves from.
    spdbtnAddStation->setEnabled(false);
    spdbtnDelStation->setEnabled(false);
    for (const char* name : {"edtDTol", "edtMTol", "edtDArz", "edtMArz", "edtHeight"})
      add(new QLineEdit, name);
    Site = std::make_unique<TSitePanel>(this, TSiteControlNames{});
    // A province change repositions the province by key and refills the plains. The plain's site
    // is loaded only if a plain ends up chosen.
    connect(cmbOstan, &TByteComboBox::Change, this, [this] {
      Site->PositionProvince(TProvinceLookup::ByKey);
      Site->FillPlainList();
      if (Site->PlainChosen()) Site->LoadPlainSite(cmbDasht->Text());
    });
    connect(cmbDasht, &TByteComboBox::Change, this, [this] {
      if (Site->PlainChosen()) Site->LoadPlainSite(cmbDasht->Text());
    });
    connect(lbxStation, &TByteListBox::Click, this, [this] { Site->StationsClick(); });
    connect(lbxMoaref, &TByteListBox::Click, this, [this] { Site->ChosenClick(); });
    connect(spdbtnAddStation, &QToolButton::clicked, this, [this] { Site->AddStation(); });
    connect(spdbtnDelStation, &QToolButton::clicked, this, [this] { Site->DelStation(); });
    resize(300, 700);
  }
  QString EditText(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }

  TPComboBox* cmbOstan;
  TPComboBox* cmbDasht;
  TnmLabel* edtHozehAbriz;
  TnmComboBox* cmbEghlim;
  TPListBox* lbxStation;
  TnmListBox* lbxMoaref;
  QToolButton* spdbtnAddStation;
  QToolButton* spdbtnDelStation;
  std::unique_ptr<TSitePanel> Site;
};

// Both lists must have the same count. Each key must equal PersianSortKey of the name in its row,
// and the keys must not decrease as text, so the names stand in Persian order.
void ExpectAligned(const TByteListBox* names, const QListWidget* keys) {
  ASSERT_EQ(names->ItemCount(), keys->count());
  for (int i = 0; i < keys->count(); ++i) {
    EXPECT_EQ(PersianSortKey(names->Item(i)), keys->item(i)->text().toLatin1().toStdString()) << i;
    if (i > 0) EXPECT_LE(keys->item(i - 1)->text(), keys->item(i)->text()) << i;
  }
}

class SitePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<TSiteWindow>();
    w->Site->FillProvinces();
    ShowWindow(w.get());
  }
  void ExpectInvariant() {
    ExpectAligned(w->lbxStation, w->Site->StationKeys);
    ExpectAligned(w->lbxMoaref, w->Site->ChosenKeys);
    ExpectAligned(w->lbxStation, w->Site->StationKeys);
    // The two lists together hold as many stations as the station table has records.
    EXPECT_EQ(w->lbxStation->ItemCount() + w->lbxMoaref->ItemCount(), fmDataModule->tbmStation.RecordCount());
  }
  void PickProvince(const char* name) { PickItem(w->cmbOstan, ItemOf(w->cmbOstan, Fa(name))); }

  TReferenceFolder folder;
  TMessages messages;
  std::unique_ptr<TSiteWindow> w;
};

TEST_F(SitePanel, PlainShowsItsBasinClassStationsAndTheirCentroid) {
  PickProvince("تهران");
  ASSERT_EQ(w->cmbDasht->ItemCount(), 2);
  EXPECT_EQ(w->cmbDasht->Item(0), Fa("شهریار")) << "plains in Persian order";
  PickItem(w->cmbDasht, 0);
  EXPECT_EQ(w->edtHozehAbriz->Caption(), fromUnicode("دریاچه نمک", TextCode::IranSystem));
  EXPECT_EQ(w->cmbEghlim->ItemIndex(), 1);
  ASSERT_EQ(w->lbxMoaref->ItemCount(), 2);
  EXPECT_EQ(w->lbxMoaref->Item(0), Fa("کرج"));
  EXPECT_EQ(w->lbxMoaref->Item(1), Fa("مهرآباد"));
  EXPECT_EQ(w->lbxStation->ItemCount(), 0);
  ExpectInvariant();
  // Karaj 35 55 / 50 54 / 1313 and Mehrabad 35 41 / 51 19 / 1191.
  EXPECT_EQ(w->EditText("edtDTol"), "51");
  EXPECT_EQ(w->EditText("edtMTol"), "6") << "51 deg 6.5 min, to the even minute";
  EXPECT_EQ(w->EditText("edtDArz"), "35");
  EXPECT_EQ(w->EditText("edtMArz"), "48");
  EXPECT_EQ(w->EditText("edtHeight"), "1252");
}

// Mean column of the light pixels away from an arrow's shaft row: the head's
// barbs, which lean toward the side the arrow points to.
double HeadColumn(const QImage& icon) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb p = icon.pixel(x, y);
      // Counts opaque (alpha above 128), light (grey above 200) pixels at least two rows from the
      // middle row, so the shaft is skipped. A result of -1 means no such pixel was found.
      if (qAlpha(p) > 128 && qGray(p) > 200 && std::abs(y - icon.height() / 2) >= 2) sum += x, ++count;
    }
  return count ? sum / count : -1;
}

TEST_F(SitePanel, TheMoveButtonsShowArrowsTowardTheListTheStationsGoTo) {
  const QImage add = w->spdbtnAddStation->icon().pixmap(16, 16).toImage();
  const QImage del = w->spdbtnDelStation->icon().pixmap(16, 16).toImage();
  EXPECT_TRUE(w->spdbtnAddStation->text().isEmpty());
  EXPECT_TRUE(w->spdbtnDelStation->text().isEmpty());
  // A missing head returns -1, so these asserts stop a test that would otherwise compare two
  // failures.
  ASSERT_GE(HeadColumn(add), 0);
  ASSERT_GE(HeadColumn(del), 0);
  // The chosen list stands on the left.
  EXPECT_LT(HeadColumn(add), HeadColumn(del));
}

TEST_F(SitePanel, MovingStationsKeepsTheListsAlignedAndRewritesTheCentroid) {
  PickProvince("تهران");
  PickItem(w->cmbDasht, ItemOf(w->cmbDasht, Fa("ورامین")));
  ASSERT_EQ(w->lbxMoaref->ItemCount(), 1);
  EXPECT_FALSE(w->spdbtnAddStation->isEnabled());
  // A typed latitude shows that adding a station overwrites the edit with the centroid.
  w->findChild<QLineEdit*>("edtDArz")->setText("12");
  PickItem(w->lbxStation, 0);
  EXPECT_TRUE(w->spdbtnAddStation->isEnabled());
  Click(w->spdbtnAddStation);
  EXPECT_FALSE(w->spdbtnAddStation->isEnabled());
  EXPECT_EQ(w->lbxMoaref->ItemCount(), 2);
  // After a move, neither list keeps a selection and the add button is disabled again.
  EXPECT_EQ(w->lbxMoaref->ItemIndex(), -1);
  EXPECT_EQ(w->EditText("edtDArz"), "35") << "the centroid replaces what was typed";
  ExpectInvariant();
  // Removes the first chosen station twice; once none is chosen, every coordinate edit shows "0".
  for (int left = 2; left > 0; --left) {
    PickItem(w->lbxMoaref, 0);
    Click(w->spdbtnDelStation);
    EXPECT_FALSE(w->spdbtnDelStation->isEnabled());
    ExpectInvariant();
  }
  for (const char* edit : {"edtDTol", "edtMTol", "edtDArz", "edtMArz", "edtHeight"})
    EXPECT_EQ(w->EditText(edit), "0") << edit;
}

TEST_F(SitePanel, AnotherPlainPutsTheFirstPlainsStationsBack) {
  PickProvince("تهران");
  PickItem(w->cmbDasht, ItemOf(w->cmbDasht, Fa("شهریار")));
  // Picking Varamin after Shahriar returns Karaj to the station list and keeps only Mehrabad
  // chosen.
  PickItem(w->cmbDasht, ItemOf(w->cmbDasht, Fa("ورامین")));
  ASSERT_EQ(w->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(w->lbxMoaref->Item(0), Fa("مهرآباد"));
  ASSERT_EQ(w->lbxStation->ItemCount(), 1);
  EXPECT_EQ(w->lbxStation->Item(0), Fa("کرج"));
  ExpectInvariant();
}

TEST(SitePanelNames, AMissingControlIsAProgrammingError) {
  // A bare dialog has none of the named controls, so building the panel throws logic_error.
  QDialog bare;
  EXPECT_THROW(TSitePanel(&bare, TSiteControlNames{}), std::logic_error);
}

}  // namespace

// Shares the start-up of the ET0 window tests.
int main(int argc, char** argv) { return RunEt0Tests(argc, argv); }
