// Every window and dialog of FALAKIN, opened from the main menu over the demo
// data as a planner opens them: each text that a label, an edit, a list or a
// grid column aligns to one side stands at that side of its box on the
// screen, read from its pixels; and the Persian values each window shows in
// boxes stand at the right of them.
#include <gtest/gtest.h>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "falakin/data/FalakinDataFolder.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/FalakinUnit.h"
#include "falakin/frame/Help.h"
#include "falakin/planning/Irrigate.h"
#include "falakin/planning/PlanningForms.h"
#include "falakin/reference/ReferenceForms.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/ByteLists.h"
#include "tests/falakin/planning/PatternGui.h"
#include "tests/support/TextPlaces.h"

namespace {

// FALAKIN as it runs: its windows made in their start-up order over a demo
// Data folder in the current directory, the main window showing.
class TProgram {
 public:
  TProgram() {
    CreateFalakinDataFolder(run_.path().toStdString(), true);
    previous_ = QDir::currentPath();
    QDir::setCurrent(run_.path());
    JoinReferenceForms();
    JoinPlanningForms();
    CreateFalakinForms();
    ShowWindow(fmFalakin);
  }
  ~TProgram() {
    FreeFalakinForms();
    QDir::setCurrent(previous_);
  }

  // The messages a step gave instead of its window.
  TMessages messages;

 private:
  QTemporaryDir run_;
  QString previous_;
};

using TLookFn = std::function<void(QWidget*)>;

// Runs `inside` on the window a menu command opens modally; `inside` closes it.
void FromMenu(const char* command, const TLookFn& inside) {
  InModal(inside, [&] { ChooseCommand(fmFalakin, command); });
}

// Runs `inside` on the modal window that a click on `button` opens.
void FromButton(QWidget* window, const char* button, const TLookFn& inside) {
  InModal(inside, [&] { Click(window, button); });
}

// Picks the item that names `utf8` in the list or combo box `name`.
template <class TList = TByteComboBox>
void PickNamed(QWidget* window, const char* name, const char* utf8) {
  auto* box = Find<TList>(window, name);
  const int index = ItemOf(box, Fa(utf8));
  ASSERT_GE(index, 0) << name << " has no " << utf8;
  PickItem(box, index);
}

// A window of the table: the window itself, the controls that hold a Persian
// value in a box (they must stand at its right), and how a planner reaches it
// from the main window, calling `look` while it shows.
struct TWindowRow {
  const char* window;
  std::vector<const char*> persianValues;
  std::function<void(const TLookFn& look)> reach;
};

void ReachNewDasht(const TLookFn& look, const char* page) {
  FromMenu("a1", [&](QWidget* w) {
    FromButton(w, "btnOpen", [](QWidget* open) {
      PickItem(open, "cmbOstan", 1);
      Click(open, "btnOk");
    });
    Click(w, page);
    look(w);
    QTest::keyClick(w, Qt::Key_Escape);
  });
}

void ReachEt0(const TLookFn& inWindow, const TLookFn& inResult) {
  FromMenu("b1", [&](QWidget* w) {
    PickNamed(w, "cmbOstan", "تهران");
    PickNamed(w, "cmbDasht", "شهریار");
    if (inWindow) inWindow(w);
    if (inResult)
      FromButton(w, "btncalculation", [&](QWidget* result) {
        inResult(result);
        result->close();
      });
    Click(w, "btncancel");
  });
}

// The irrigation window in planning mode on the page of its page row at
// `page`; on the options page (3), with the timing and the depth picked in
// their lists and a row added to each list page.
void ReachIrrigation(const TLookFn& look, int page, int timing = -1, int depth = -1) {
  FromMenu("b22", [&](QWidget* w) {
    auto* fm = static_cast<TfmIrrigation*>(w);
    Click(fm->PageControl1->LabelOfPage(page));
    if (timing >= 0) {
      Click(w, "StaticText13");
      PickItem(w, "cmbIrrTime", timing);
      Click(w, "spdbtnAddTimeOption");
    }
    if (depth >= 0) {
      Click(w, "StaticText12");
      PickItem(w, "cmbIrrValue", depth);
      Click(w, "spdbtnAddIrrValue");
    }
    look(w);
    QTest::keyClick(w, Qt::Key_Escape);
  });
}

void ReachIrrigationResult(const TLookFn& look) {
  FromMenu("b21", [&](QWidget* w) {
    auto* fm = static_cast<TfmIrrigation*>(w);
    PickNamed(w, "cmbOstan", "تهران");
    PickNamed(w, "cmbDasht", "ورامین");
    Click(fm->PageControl1->LabelOfPage(4));
    PickItem(w, "cmbPlant", 0);
    Click(fm->PageControl1->LabelOfPage(0));
    FromButton(w, "btnOK", [&](QWidget* result) {
      look(result);
      Click(result, "btnCancel");
    });
    QTest::keyClick(w, Qt::Key_Escape);
  });
}

// The cropping-pattern window on the plain of Varamin with maize added, as
// far as `inWindow`, the add-crop dialog or the result window.
void ReachPattern(const TLookFn& inWindow, const TLookFn& inAdd, const TLookFn& inResult) {
  FromMenu("b3", [&](QWidget* w) {
    Activate(w);
    PickNamed(w, "cmbOstan", "تهران");
    PickNamed(w, "cmbDasht", "ورامین");
    Click(w, "StaticText6");
    PickNamed<TByteListBox>(w, "lbxPlant", "ذرت");
    FromButton(w, "btnAdd", [&](QWidget* add) {
      Activate(add);
      Retype(add, "spnedtPercent", QStringLiteral("100"));
      PickItem(add, "cmbAbiari", 1);
      if (inAdd) inAdd(add);
      Click(add, "btnOK");
    });
    Activate(w);
    if (inWindow) inWindow(w);
    if (inResult) {
      Click(w, "StaticText10");
      FromButton(w, "btnOK", [&](QWidget* result) {
        inResult(result);
        Click(result, "btnCancel");
      });
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
}

void ReachOptimalPattern(const TLookFn& inWindow, const TLookFn& inAdd, const TLookFn& inResult) {
  FromMenu("b4", [&](QWidget* w) {
    Click(w, "StaticText6");
    PickItem(w, "lbxPlant", 0);
    FromButton(w, "btnAdd", [&](QWidget* add) {
      Enter(Find<QLineEdit>(add, "edtTolid"), "5000");
      Enter(Find<QLineEdit>(add, "edtGheimat"), "3");
      Enter(Find<QLineEdit>(add, "edtHazineh"), "4000");
      Enter(Find<QLineEdit>(add, "edtMinKesht"), "10");
      Enter(Find<QLineEdit>(add, "edtMaxKesht"), "100");
      PickItem(add, "cmbMethod", 2);
      if (inAdd) inAdd(add);
      Click(add, "btnOK");
    });
    if (inWindow) inWindow(w);
    if (inResult) {
      Click(w, "StaticText8");
      Click(w, "StaticText2");
      for (int m = 1; m <= 12; ++m)
        Enter(Find<QLineEdit>(w, QStringLiteral("WA%1").arg(m).toLatin1().constData()), "300000");
      Click(w, "StaticText1");
      Click(w, "rbMokaab");
      Enter(Find<QLineEdit>(w, "edtWP"), "0");
      Click(w, "StaticText10");
      // The solve lets events through before its result window opens.
      WhenModalOpens result([&](QWidget* r) {
        inResult(r);
        r->close();
      });
      Click(w, "btnOK");
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
}

const std::vector<TWindowRow>& Windows() {
  static const std::vector<TWindowRow> rows = {
      {"fmNewOstan",
       {"edtOstan"},
       [](const TLookFn& look) {
         FromMenu("a3", [&](QWidget* w) {
           Type(w, "edtOstan", QStringLiteral("کرمانشاه"));
           look(w);
           Click(w, "btnExit");
         });
       }},
      {"fmNewPlant",
       {},
       [](const TLookFn& look) {
         FromMenu("a4", [&](QWidget* w) {
           look(w);
           Click(w, "btnExit");
         });
       }},
      {"fmChoseStation",
       {},
       [](const TLookFn& look) {
         FromMenu("a2", [&](QWidget* w) {
           FromButton(w, "btnOpen", [&](QWidget* chooser) {
             PickItem(chooser, "cmbOstan", 1);
             look(chooser);
             Click(chooser, "btnOK");
           });
           Click(w, "btnExit");
         });
       }},
      {"fmNStation",
       {"pStationName"},
       [](const TLookFn& look) {
         FromMenu("a2", [&](QWidget* w) {
           FromButton(w, "btnOpen", [&](QWidget* chooser) {
             PickItem(chooser, "cmbOstan", 1);
             Click(chooser, "btnOK");
           });
           look(w);
           Click(w, "btnExit");
         });
       }},
      {"fmOpenDasht",
       {},
       [](const TLookFn& look) {
         FromMenu("a1", [&](QWidget* w) {
           FromButton(w, "btnOpen", [&](QWidget* open) {
             PickItem(open, "cmbOstan", 1);
             look(open);
             Click(open, "btnOk");
           });
           QTest::keyClick(w, Qt::Key_Escape);
         });
       }},
      {"fmNewDasht", {}, [](const TLookFn& look) { ReachNewDasht(look, "StaticText1"); }},
      {"fmNewDasht", {}, [](const TLookFn& look) { ReachNewDasht(look, "StaticText2"); }},
      {"fmNewDasht", {}, [](const TLookFn& look) { ReachNewDasht(look, "StaticText3"); }},
      {"fmAddPlant",
       {},
       [](const TLookFn& look) {
         ReachNewDasht(
             [&](QWidget* w) {
               Find<QWidget>(w, "stgPlant")->setFocus();
               FromButton(w, "btnEdit", [&](QWidget* add) {
                 look(add);
                 Click(add, "btnCancel");
               });
             },
             "StaticText1");
       }},
      {"fmNiazAbiGiahMarja", {}, [](const TLookFn& look) { ReachEt0(look, {}); }},
      {"fmTabkhirResult",
       {"edtOstan", "edtDasht", "edtHozehAbriz", "edtEghlim", "edtMethod"},
       [](const TLookFn& look) { ReachEt0({}, look); }},
      {"fmIrrigation", {}, [](const TLookFn& look) { ReachIrrigation(look, 0); }},
      {"fmIrrigation", {}, [](const TLookFn& look) { ReachIrrigation(look, 1); }},
      {"fmIrrigation", {}, [](const TLookFn& look) { ReachIrrigation(look, 2); }},
      {"fmIrrigation", {}, [](const TLookFn& look) { ReachIrrigation(look, 4); }},
      // The options page on irrigation days and on depths set row by row.
      {"fmIrrigation", {"Label1", "lblTime1"}, [](const TLookFn& look) { ReachIrrigation(look, 3, 2); }},
      {"fmIrrigation", {"lblValue1"}, [](const TLookFn& look) { ReachIrrigation(look, 3, 2, 1); }},
      {"fmIrrigationResult",
       {"stOstan", "stDasht", "stMethod"},
       [](const TLookFn& look) { ReachIrrigationResult(look); }},
      {"fmPattern",
       {"edtBaftKhak"},
       [](const TLookFn& look) {
         ReachPattern(
             [&](QWidget* w) {
               Click(w, "StaticText5");
               look(w);
             },
             {}, {});
       }},
      {"fmAddPattern", {"stPlant"}, [](const TLookFn& look) { ReachPattern({}, look, {}); }},
      {"fmPatternResult",
       {"stOstan", "stDasht", "stHozehAbriz", "stEghlim", "stBaft", "stMethod"},
       [](const TLookFn& look) { ReachPattern({}, {}, look); }},
      {"fmOptimalPattern", {}, [](const TLookFn& look) { ReachOptimalPattern(look, {}, {}); }},
      {"fmAddCropselPlantData", {}, [](const TLookFn& look) { ReachOptimalPattern({}, look, {}); }},
      {"fmCropselResult", {"lblOstan", "lblDasht"}, [](const TLookFn& look) { ReachOptimalPattern({}, {}, look); }},
      {"fmHelp",
       {},
       [](const TLookFn& look) {
         ChooseCommand(fmFalakin, "c2");
         look(fmHelp);
         fmHelp->close();
       }},
  };
  return rows;
}

class TextPlaces : public ::testing::TestWithParam<std::size_t> {
 protected:
  static void SetUpTestSuite() { program = new TProgram; }
  static void TearDownTestSuite() {
    delete program;
    program = nullptr;
  }
  static TProgram* program;
};
TProgram* TextPlaces::program = nullptr;

TEST_P(TextPlaces, EachTextStandsAtTheSideItsAlignmentNames) {
  const TWindowRow& row = Windows()[GetParam()];
  TLook look;
  row.reach([&](QWidget* w) {
    EXPECT_EQ(w->objectName().toStdString(), row.window);
    look = LookAt(w);
    // With FALAKIN_SHOTS_DIR set, each window looked at is kept as a picture
    // there, for a person to look at.
    const QString shots = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
    if (!shots.isEmpty()) w->grab().save(shots + QStringLiteral("/%1_%2.png").arg(GetParam()).arg(row.window));
  });
  ASSERT_TRUE(look.seen) << row.window
                         << " never showed; last message: " << LogicalText(program->messages.Last(), TextCode::BsFarsi);
  EXPECT_FALSE(look.all.empty()) << row.window << " shows no text";
  for (const std::string& m : look.misplaced)
    ADD_FAILURE() << row.window << ": " << m;
  for (const char* name : row.persianValues) {
    const std::string prefix = std::string(name) + " ";
    auto it = std::find_if(look.all.begin(), look.all.end(),
                           [&](const TTextPlace& p) { return p.control.rfind(prefix, 0) == 0; });
    ASSERT_NE(it, look.all.end()) << row.window << ": " << name << " shows no text";
    EXPECT_EQ(it->seen, std::optional(TSide::Right)) << row.window << ": " << name << " stands away from the right";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TextPlaces, ::testing::Range<std::size_t>(0, Windows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::to_string(info.param) + "_" + Windows()[info.param].window;
                         });

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
