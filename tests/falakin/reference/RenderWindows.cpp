// Pictures of the windows over the demo folder, for a person to look at;
// not a test: scripts/render-windows.sh builds and runs it, and the PNG files
// go to <build>/renders/.

#include <gtest/gtest.h>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>

#include "falakin/reference/AddPlant.h"
#include "falakin/reference/NStation.h"
#include "falakin/reference/NewDasht.h"
#include "falakin/reference/NewOstan.h"
#include "falakin/reference/NewPlant.h"
#include "falakin/reference/OpenDast.h"
#include "falakin/reference/cStation.h"
#include "persian/widgets/EStringGrid.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/reference/ReferenceGui.h"

namespace {

// Creates the renders folder under the build tree before every grab, because saving a pixmap does
// not create missing folders; the name given becomes the PNG's file name.
void Save(QWidget* w, const char* name) {
  QDir().mkpath(QStringLiteral(FALAKIN_BINARY_DIR "/renders"));
  w->grab().save(QStringLiteral(FALAKIN_BINARY_DIR "/renders/%1.png").arg(QString::fromLatin1(name)));
}

TEST(RenderWindows, AllWindowsWithDemoData) {
  TReferenceFolder folder;
  TMessages messages;
  // The station chooser is a global the station window opens, so it must exist before btnOpen is
  // clicked; it is deleted and reset at the end of the test.
  fmChoseStation = new TfmChoseStation;

  TfmNewOstan ostan;
  ShowForTest(&ostan);
  ostan.edtOstan->SetText(fromUnicode("کرمانشاه", TextCode::IranSystem));
  Save(&ostan, "NewOstan");
  ostan.close();

  TfmNewPlant plant;
  ShowForTest(&plant);
  Save(&plant, "NewPlant");
  plant.close();

  TfmNStation station;
  ShowForTest(&station);
  // The first function answers the modal window that the second one opens: here it picks the
  // second province, saves the chooser's picture and closes it with OK.
  AnswerModal(
      [&](QWidget* w) {
        PickItem(w, "cmbOstan", 1);
        Save(w, "ChoseStation");
        Click(w, "btnOK");
      },
      [&] { Click(&station, "btnOpen"); });
  Save(&station, "NStation");

  // The message box after a save that failed half-way and was rolled back.
  station.pStationName->SetText(fromUnicode("ورامین", TextCode::IranSystem));
  // Lets ten posts to the days table through and fails the eleventh, so the save stops part-way
  // and is rolled back.
  FailAfterPosts(fmDataModule->tbdStation, 10);
  Click(&station, "btnSave");
  // The message box is shown and events are processed before the grab, so the picture has it laid
  // out with its text.
  fmShowMyMessage->show();
  QCoreApplication::processEvents();
  Save(fmShowMyMessage, "SaveFailedMessage");
  fmShowMyMessage->hide();
  station.close();

  TfmNewDasht dasht;
  ShowForTest(&dasht);
  AnswerModal(
      [&](QWidget* w) {
        PickItem(w, "cmbOstan", 1);
        Save(w, "OpenDasht");
        Click(w, "btnOk");
      },
      [&] { Click(&dasht, "btnOpen"); });
  // Each heading is clicked to bring up its page, and each page is saved as NewDasht-<heading>.
  for (const char* page : {"StaticText3", "StaticText2", "StaticText1"}) {
    Click(&dasht, page);
    Save(&dasht, (std::string("NewDasht-") + page).c_str());
  }
  dasht.stgPlant->setFocus();
  AnswerModal(
      [&](QWidget* w) {
        Save(w, "AddPlant");
        Click(w, "btnCancel");
      },
      [&] { Click(&dasht, "btnEdit"); });
  dasht.close();
  // Deleted and reset to null, so nothing after this test reaches a chooser that is gone.
  delete fmChoseStation;
  fmChoseStation = nullptr;
}

}  // namespace
