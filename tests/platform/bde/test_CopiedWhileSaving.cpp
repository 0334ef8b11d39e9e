// A copy of a Data folder taken while a program saves, as backup tools,
// sync clients and a planner copying the folder to a stick take it: file
// by file, each file at its own moment. Every table of such a copy opens as
// it stood before or after a save, whatever moment each of its files and
// its journal were copied at; a journal its tables have moved on from is
// set aside, writing on no table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/ParadoxJournal.h"
#include "platform/bde/TableChange.h"
#include "tests/support/BroughtBackJournal.h"
#include "tests/support/CopiedAtStep.h"
#include "tests/support/TableFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const char* kPw = "Cp7yW4hL9sD2fG5";
auto Any = [](uint32_t) { return true; };

using TRows = std::vector<std::string>;

TRows Rows(const TParadoxFile& f) {
  TRows rows;
  for (int i = 0; i < f.RecordCount(); ++i)
    rows.push_back(DecodeParadoxField(f.Record(i), f.Fields()[0]).AsString());
  return rows;
}

void Post(TParadoxFile& f, const std::string& text) {
  std::vector<char> row = RowOfText(f, text);
  f.Append(row.data());
}

// A folder of the tables A and B; A's first block is one row short of
// full, so that a post fills it and the one after begins a block.
struct TTwoTables {
  TTwoTables() {
    fs::create_directory(data);
    for (auto [name, rows] : {std::pair{"A.db", 101}, std::pair{"B.db", 3}}) {
      CreateParadoxTable(data + "/" + name, {{"Name", TFieldType::ftString, 20}}, 0, kPw);
      auto f = TParadoxFile::Open(data + "/" + name, true, Any);
      for (int i = 0; i < rows; ++i)
        Post(*f, std::string(name, 1) + "0." + std::to_string(i));
    }
  }
  TempFolder root;
  const std::string data = root / "Data";
};

bool IsJournal(const std::string& name) { return name.find(".jnl") != std::string::npos; }

// The kinds of save, each followed by a batch of both tables on top. The
// last is the putting back, at the next open, of a batch that a program
// left down in A and cut off in B, its rows written there and its header
// not.
enum class TSave { Post, Batch, Emptying, PutBack };

void LeaveABatchCutOffInB(const std::string& data, const std::string& tag) {
  auto a = TParadoxFile::Open(data + "/A.db", true, Any);
  auto b = TParadoxFile::Open(data + "/B.db", true, Any);
  a->BeginBatch();
  b->BeginBatch();
  Post(*a, "A" + tag);
  Post(*b, "B" + tag);
  const std::vector<TParadoxChange> changes = {a->SealBatch(), b->SealBatch()};
  TParadoxJournal journal(data, TParadoxJournal::kBatchName, changes);
  a->WriteBatch();
  a->EndBatch();
  b->WriteBatch();
  std::fstream(data + "/B.db", std::ios::in | std::ios::out | std::ios::binary)
      .write(reinterpret_cast<const char*>(changes[1].before.header.data()),
             static_cast<std::streamsize>(changes[1].before.header.size()));
}

void Save(TSave kind, TParadoxFile& a, TParadoxFile& b, const std::string& tag) {
  if (kind == TSave::Post) return Post(a, "A" + tag);
  if (kind == TSave::Emptying) return a.Empty();
  TTableChange change({&a, &b});
  Post(a, "A" + tag);
  Post(b, "B" + tag);
  change.Commit();
}

// Opens a folder's A, then B; the rows of each.
std::pair<TRows, TRows> OpenBoth(const std::string& folder) {
  auto a = TParadoxFile::Open(folder + "/A.db", true, Any);
  auto b = TParadoxFile::Open(folder + "/B.db", true, Any);
  return {Rows(*a), Rows(*b)};
}

void PutFolder(const std::string& folder, const TFolderMoment& files) {
  fs::remove_all(folder);
  fs::create_directory(folder);
  for (const auto& [name, bytes] : files)
    WriteBytes(folder + "/" + name, bytes);
}

// Each table's file copied at every step of each kind of save, and of a
// batch of both tables saved on top of it, with the journals as they stood
// at every step: every table of each such copy opens as it stood before or
// after a save. A journal acted on leaves the tables of a batch at one
// save; one set aside (the tables having moved on from it, or stood before
// it) writes on no table, and each opens as its copy stands. Each copy
// then takes a post. Each table's copy opens on its own too.
TEST(CopiedWhileSaving, EveryTableOfACopyTakenAtAnyStepOpensAsBeforeOrAfterASave) {
  const struct {
    const char* what;
    TSave kind;
  } kinds[] = {{"a post", TSave::Post},
               {"a batch of both tables", TSave::Batch},
               {"an emptying", TSave::Emptying},
               {"a batch cut off in one table, put back at the next open", TSave::PutBack}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    TTwoTables folder;
    std::vector<TRows> statesA, statesB;
    std::vector<TFolderMoment> moments;
    {
      auto a = TParadoxFile::Open(folder.data + "/A.db", true, Any);
      auto b = TParadoxFile::Open(folder.data + "/B.db", true, Any);
      statesA.push_back(Rows(*a));
      statesB.push_back(Rows(*b));
      if (k.kind == TSave::PutBack) {
        LeaveABatchCutOffInB(folder.data, "1");
        statesA.push_back(statesA[0]);
        statesA.back().push_back("A1");
        statesB.push_back(statesB[0]);
        statesB.back().push_back("B1");
      }
      moments = CopiedAtEveryStep(folder.data, [&] {
        if (k.kind == TSave::PutBack) {
          a = TParadoxFile::Open(folder.data + "/A.db", true, Any);
          b = TParadoxFile::Open(folder.data + "/B.db", true, Any);
        } else {
          Save(k.kind, *a, *b, "1");
          statesA.push_back(Rows(*a));
          statesB.push_back(Rows(*b));
        }
        Save(TSave::Batch, *a, *b, "2");
        statesA.push_back(Rows(*a));
        statesB.push_back(Rows(*b));
      });
    }
    // Each file's copies, and the journals' as they stood together.
    std::set<std::vector<unsigned char>> copiesA, copiesB;
    std::set<TFolderMoment> journals;
    for (const TFolderMoment& m : moments) {
      copiesA.insert(m.at("A.db"));
      copiesB.insert(m.at("B.db"));
      TFolderMoment j;
      for (const auto& [name, bytes] : m)
        if (IsJournal(name)) j[name] = bytes;
      journals.insert(j);
    }
    const std::string copy = folder.root / "Copy";
    auto opensAlone = [&](const std::string& name, const std::vector<unsigned char>& bytes,
                          const std::vector<TRows>& states) {
      PutFolder(copy, {{name, bytes}});
      std::unique_ptr<TParadoxFile> f;
      EXPECT_NO_THROW(f = TParadoxFile::Open(copy + "/" + name, false, Any)) << name;
      const TRows rows = f ? Rows(*f) : TRows{};
      EXPECT_NE(std::find(states.begin(), states.end(), rows), states.end()) << name;
      return rows;
    };
    std::map<std::vector<unsigned char>, TRows> aloneA, aloneB;
    for (const auto& bytes : copiesA)
      aloneA[bytes] = opensAlone("A.db", bytes, statesA);
    for (const auto& bytes : copiesB)
      aloneB[bytes] = opensAlone("B.db", bytes, statesB);
    EXPECT_GE(copiesA.size(), 5u) << "the table's steps were not all copied";

    int setAside = 0, actedOn = 0;
    for (const TFolderMoment& j : journals) {
      for (const auto& [bytesA, rowsA] : aloneA) {
        for (const auto& [bytesB, rowsB] : aloneB) {
          TFolderMoment files = j;
          files["A.db"] = bytesA;
          files["B.db"] = bytesB;
          PutFolder(copy, files);
          std::pair<TRows, TRows> rows;
          ASSERT_NO_THROW(rows = OpenBoth(copy)) << j.size() << " journal files";
          bool aside = false;
          for (const auto& e : fs::directory_iterator(copy)) {
            const std::string name = e.path().filename();
            EXPECT_FALSE(name.ends_with(".jnl") || name.ends_with(".jnl.new")) << name << " left";
            aside = aside || name.ends_with(".outdated");
          }
          const bool batch = j.contains(TParadoxJournal::kBatchName);
          if (aside) {
            ++setAside;
            EXPECT_EQ(ReadBytes(copy + "/A.db"), bytesA) << "written on for a journal set aside";
            EXPECT_EQ(ReadBytes(copy + "/B.db"), bytesB) << "written on for a journal set aside";
          } else if (batch) {
            ++actedOn;
            // Kept in both tables or put back in both.
            bool atOneSave = false;
            for (size_t s = 0; s < statesA.size(); ++s)
              atOneSave = atOneSave || rows == std::pair{statesA[s], statesB[s]};
            EXPECT_TRUE(atOneSave) << "A " << rows.first.size() << " rows, B " << rows.second.size();
          } else {
            actedOn += j.empty() ? 0 : 1;
            EXPECT_NE(std::find(statesA.begin(), statesA.end(), rows.first), statesA.end());
            EXPECT_EQ(rows.second, rowsB);
          }
          if (aside || j.empty()) {
            EXPECT_EQ(rows, std::pair(rowsA, rowsB));
          }
          // The copy goes on taking saves.
          auto a = TParadoxFile::Open(copy + "/A.db", true, Any);
          ASSERT_NO_THROW(Post(*a, "next"));
          EXPECT_EQ(PxlibCount(copy + "/A.db"), static_cast<int>(rows.first.size()) + 1);
        }
      }
    }
    EXPECT_GT(setAside, 0);
    EXPECT_GT(actedOn, 0);
  }
}

// The child's ends of the pipes; the hook runs in the child only.
int toParent = -1, fromParent = -1;

// The child stops at every named step of its saves until the test has
// copied one more file of the folder.
void StopForACopy(const char*) {
  char c = 's';
  if (::write(toParent, &c, 1) != 1 || ::read(fromParent, &c, 1) != 1) ::_exit(4);
}

// Whether rows lead all.
bool Leads(const TRows& rows, const TRows& all) {
  return rows.size() <= all.size() && std::equal(rows.begin(), rows.end(), all.begin());
}

// A program saves on and on (a post to A, a batch of both tables, in
// turn) while the folder is copied file by file, one file at each of its
// steps, in the folder's order and then against it, so that the journal is
// copied before the tables and after them. Every copy opens, each table
// with the rows it held after one of the saves.
TEST(CopiedWhileSaving, AFolderCopiedFileByFileWhileAProgramSavesOnAndOnOpens) {
  TTwoTables folder;
  constexpr int kSaves = 100;
  TRows allA, allB;
  {
    auto a = TParadoxFile::Open(folder.data + "/A.db", false, Any);
    auto b = TParadoxFile::Open(folder.data + "/B.db", false, Any);
    allA = Rows(*a);
    allB = Rows(*b);
  }
  for (int i = 1; i <= kSaves; ++i) {
    allA.push_back("A" + std::to_string(i));
    if (i % 2 == 0) allB.push_back("B" + std::to_string(i));
  }
  int stopped[2], going[2];
  ASSERT_EQ(::pipe(stopped), 0);
  ASSERT_EQ(::pipe(going), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(stopped[0]);
    ::close(going[1]);
    toParent = stopped[1];
    fromParent = going[0];
    int code = 0;
    try {
      auto a = TParadoxFile::Open(folder.data + "/A.db", true, Any);
      auto b = TParadoxFile::Open(folder.data + "/B.db", true, Any);
      SetParadoxPauseHook(StopForACopy);
      for (int i = 1; i <= kSaves; ++i) {
        const std::string tag = std::to_string(i);
        if (i % 2 == 1) {
          Post(*a, "A" + tag);
        } else {
          TTableChange change({a.get(), b.get()});
          Post(*a, "A" + tag);
          Post(*b, "B" + tag);
          change.Commit();
        }
      }
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  ::close(stopped[1]);
  ::close(going[0]);

  const std::string copy = folder.root / "Copy";
  // A copy lists the folder as it begins, as a copying tool does, and takes
  // the files one at a time, in the folder's order or against it; a file
  // gone by its turn is not copied.
  std::vector<std::string> toCopy;
  int rounds = 0, journalsCopied = 0;
  auto startRound = [&] {
    fs::remove_all(copy);
    fs::create_directory(copy);
    toCopy.clear();
    for (const auto& e : fs::directory_iterator(folder.data))
      toCopy.push_back(e.path().filename());
    std::sort(toCopy.begin(), toCopy.end());
    if (rounds % 2 == 0) std::reverse(toCopy.begin(), toCopy.end());
  };
  auto copyNext = [&] {
    const std::string name = toCopy.back();
    toCopy.pop_back();
    std::error_code gone;
    fs::copy_file(folder.data + "/" + name, copy + "/" + name, gone);
    if (!gone && IsJournal(name)) ++journalsCopied;
  };
  auto endRound = [&] {
    SCOPED_TRACE(testing::Message() << "copy " << rounds);
    std::pair<TRows, TRows> rows;
    ASSERT_NO_THROW(rows = OpenBoth(copy));
    EXPECT_TRUE(Leads(rows.first, allA)) << rows.first.size() << " rows in A";
    EXPECT_TRUE(Leads(rows.second, allB)) << rows.second.size() << " rows in B";
    ++rounds;
  };
  // The copies begin at each step of a save in turn (a step later than
  // the one before, up to six), and take a file at every step, every fifth
  // or every ninth, so that saves go down between the journal's copy and
  // its tables'.
  auto pace = [&rounds] { return 1 + 4 * ((rounds / 7) % 3); };
  int waiting = 0;
  char c;
  while (::read(stopped[0], &c, 1) == 1) {
    if (waiting > 0) {
      --waiting;
    } else if (toCopy.empty()) {
      startRound();
      waiting = pace() - 1;
    } else {
      copyNext();
      waiting = pace() - 1;
      if (toCopy.empty()) {
        endRound();
        waiting = rounds % 7;
      }
    }
    ASSERT_EQ(::write(going[1], &c, 1), 1);
  }
  ::close(going[1]);
  ::close(stopped[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saves failed";
  EXPECT_GE(rounds, 25);
  EXPECT_GT(journalsCopied, 0);
  // The last copy, finished once the program is done, and the folder itself.
  if (!toCopy.empty()) {
    while (!toCopy.empty())
      copyNext();
    endRound();
  }
  EXPECT_EQ(OpenBoth(folder.data), std::pair(allA, allB));
}

}  // namespace
