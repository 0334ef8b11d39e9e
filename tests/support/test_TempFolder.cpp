// A temporary folder that cannot be made ends the test with a message that
// says which folder and why, instead of a crash.
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

using ::testing::HasSubstr;

TEST(TempFolder, AFolderThatCannotBeMadeIsReportedWithItsNameAndWhy) {
  try {
    TempFolder folder("no-such-parent/child");
    ADD_FAILURE() << "made " << folder.Path();
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("no-such-parent/child-"));
    EXPECT_THAT(e.what(), HasSubstr(std::strerror(ENOENT)));
  }
}

}  // namespace
