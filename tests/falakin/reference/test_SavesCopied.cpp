// Every save the reference editors make, with the Data folder copied at
// each step it takes on the disk, as a backup or a sync tool reading the
// folder while a planner saves copies it: the folder as it stood at that
// moment opens with the save whole or not at all, each table of it copied
// alone opens as it stood before the save or after it, and either takes
// the next save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/falakin/reference/ReferenceSaves.h"
#include "tests/support/CopiedAtStep.h"

namespace {

using namespace reference_saves;

// The next start of the program over the folder as it now stands saves a
// province: nothing the copy holds keeps the folder from it.
void ExpectTheNextSaveGoesThrough() {
  std::unique_ptr<TfmDataModule> next;
  ASSERT_NO_THROW(next = std::make_unique<TfmDataModule>());
  EXPECT_NO_THROW(Save(TSave::Province, *next, "پس از رونوشت"));
}

TEST(SavesCopied, EachTableOfACopyTakenAtAnyStepOpensAsBeforeOrAfterTheSave) {
  for (const TSave copied : {TSave::Crop, TSave::Province, TSave::Plain, TSave::Station}) {
    SCOPED_TRACE(SaveName(copied));
    TReferenceFolder folder;
    const std::string data = folder.Path() + "/Data";
    const TFiles beforeFiles = FilesIn(data);
    const TRows before = RowsIn(data);
    const TRows after = Plus(before, RowsOf(copied));
    const std::vector<TFolderMoment> moments = CopiedAtEveryStep(data, [&] {
      TfmDataModule dm;
      Save(copied, dm, "رونوشت");
    });
    ASSERT_GT(moments.size(), 2u) << "the save took no step on the disk";
    int wasBefore = 0, wasAfter = 0;
    for (size_t m = 0; m < moments.size(); ++m) {
      SCOPED_TRACE(testing::Message() << "copied at moment " << m);
      // The whole folder of that moment, its journal with it.
      LayFolder(data, TFiles(moments[m].begin(), moments[m].end()));
      std::unique_ptr<TfmDataModule> opened;
      ASSERT_NO_THROW(opened = std::make_unique<TfmDataModule>());
      opened.reset();
      const TRows found = RowsIn(data);
      if (found == before) {
        ++wasBefore;
      } else {
        EXPECT_EQ(found, after);
        ++wasAfter;
      }
      ExpectTheNextSaveGoesThrough();
      // Each table the save writes, copied alone at that moment into the
      // folder as it stood before the save.
      for (const auto& [table, added] : RowsOf(copied)) {
        SCOPED_TRACE(table);
        const auto at = moments[m].find(table);
        ASSERT_NE(at, moments[m].end()) << "the table went missing";
        TFiles files = beforeFiles;
        files[table] = at->second;
        LayFolder(data, files);
        ASSERT_NO_THROW(opened = std::make_unique<TfmDataModule>());
        opened.reset();
        TRows expected = before;
        const int rows = RowsIn(data)[table];
        if (rows != before.at(table)) expected[table] = before.at(table) + added;
        EXPECT_EQ(RowsIn(data), expected);
        ExpectTheNextSaveGoesThrough();
      }
    }
    EXPECT_GT(wasBefore, 0);
    EXPECT_GT(wasAfter, 0);
  }
}

}  // namespace
