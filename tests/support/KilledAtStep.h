#pragma once
// Work run in a child process that is killed, as kill -9 kills it, just
// before its n-th change to the file system: a write, a cut, a sync, a link,
// a rename or a removal. Run with n = 1, 2, ... until it finishes, it leaves
// the files as a kill at each step of the work would. The test program that
// uses it links KilledAtStep.cpp, which stands in for those calls of the
// system's library in the whole program; they count only in the child.
// The child also watches its journals: a table written, or a journal given
// its name, before the journal's bytes (and then its name) are synced fails
// the test, since a power cut at that moment would leave a journal that
// cannot put the tables back.

#include <functional>

// True when the child was killed before its step-th change; false when the
// work finished in fewer steps. Work that throws fails the test.
bool RunKilledAtStep(int step, const std::function<void()>& work);

// Work run in a child process in which every sync of a folder fails, its
// journals watched as above. True when the work raised.
bool FailsWithFolderSyncsFailing(const std::function<void()>& work);

// Table writes failing in this process, as on a full or failing disk:
// while the object lives, the n-th write, cut or sync of a table file
// (*.db) fails with error and, when andAfter, every one after it too, the
// putting back of a failed change among them.
class TTableWritesFailing {
 public:
  TTableWritesFailing(int n, int error, bool andAfter);
  ~TTableWritesFailing();
  TTableWritesFailing(const TTableWritesFailing&) = delete;
  TTableWritesFailing& operator=(const TTableWritesFailing&) = delete;
  // Whether the n-th came.
  bool Failed() const;
};
