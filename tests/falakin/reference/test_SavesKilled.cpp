// Every save the reference editors make, killed at each step it takes on
// the disk: whatever the kill left, a program that had the folder open all
// along saves after it, so does the next start of the program, and the
// killed save is in the folder whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/falakin/reference/ReferenceSaves.h"
#include "tests/support/KilledAtStep.h"

namespace {

using namespace reference_saves;

TEST(SavesKilled, ASaveKilledAtAnyStepIsWholeOrAbsentAndEveryProgramSavesAfterIt) {
  for (const TSave killed : {TSave::Crop, TSave::Province, TSave::Plain, TSave::Station}) {
    SCOPED_TRACE(SaveName(killed));
    TReferenceFolder folder;
    const std::string data = folder.Path() + "/Data";
    // Another table than the killed post's own: its journal is of no
    // concern to that table's save.
    const TSave other = killed == TSave::Province ? TSave::Crop : TSave::Province;
    const TRows before = RowsIn(data);
    const TRows absent = Plus(Plus(before, RowsOf(other)), RowsOf(other));
    const TRows whole = Plus(absent, RowsOf(killed));
    const TFiles files = FilesIn(data);
    int wasAbsent = 0, wasWhole = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(testing::Message() << "killed at step " << step);
      LayFolder(data, files);
      auto running = folder.Reopen();
      const bool wasKilled = RunKilledAtStep(step, [&] {
        TfmDataModule dm;
        Save(killed, dm, "کشته");
      });
      ASSERT_NO_THROW(Save(other, *running, "پیوسته"));
      std::unique_ptr<TfmDataModule> next;
      ASSERT_NO_THROW(next = folder.Reopen());
      ASSERT_NO_THROW(Save(other, *next, "تازه"));
      for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().string().find(".jnl"), std::string::npos) << e.path();
      const TRows found = RowsIn(data);
      if (found == absent) {
        EXPECT_TRUE(wasKilled) << "a save that finished is not there";
        ++wasAbsent;
      } else {
        EXPECT_EQ(found, whole);
        ++wasWhole;
      }
      if (!wasKilled) break;
    }
    EXPECT_GT(wasAbsent, 0);
    EXPECT_GT(wasWhole, 1) << "no kill fell after the save was down";
  }
}

}  // namespace
