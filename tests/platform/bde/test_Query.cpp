// The query: its rows, in the order asked, for a parameter bound as a typed
// value; text outside the small SQL it knows is refused.
#include "platform/bde/Query.h"

#include <gtest/gtest.h>

#include "platform/bde/DbErrors.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test gets a new temporary folder holding a four-row table, a session named Q, and a query
// that filters on OstCode through Param1.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateParadoxTable(dir / "1.db",
                       {{"StCode", TFieldType::ftAutoInc, 0},
                        {"Name", TFieldType::ftString, 20},
                        {"eName", TFieldType::ftString, 20},
                        {"OstCode", TFieldType::ftInteger, 0}},
                       0, "PPPPPPPPPPPPPP1");
    // The session needs the same password the table was created with, or the table cannot be
    // opened through session Q.
    session.AddPassword("PPPPPPPPPPPPPP1");
    TTable t;
    t.SessionName = "Q";
    t.DatabaseName = dir.Path();
    t.TableName = "1.db";
    t.Open();
    struct {
      const char* name;
      const char* key;
      int ost;
    } rows[] = {{"n3", "\x90", 1}, {"n1", "\x20", 1}, {"n9", "\x10", 2}, {"n2", "\x7F", 1}};
    for (auto& r : rows) {
      t.Append();
      t.FieldByName("Name") = r.name;
      t.FieldByName("eName") = r.key;
      t.FieldByName("OstCode") = r.ost;
      t.Post();
    }
    q.SessionName = "Q";
    q.DatabaseName = dir.Path();
    // These four lines make one statement: the rows whose OstCode equals Param1, ordered by eName.
    q.SQL.Add("Select * from \"1.db\"");
    q.SQL.Add("where");
    q.SQL.Add("(OstCode=:Param1)");
    q.SQL.Add(" Order By eName");
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    // The rows are read from First to Eof, so the list keeps the order the query returns.
    for (q.First(); !q.Eof(); q.Next())
      out.push_back(q.FieldByName("Name").AsString());
    return out;
  }
  TempFolder dir;
  // Members are destroyed in reverse order, so the query and the session go before the folder is
  // removed.
  TSession session{"Q"};
  TQuery q;
};

}  // namespace

TEST_F(QueryTest, RowsOfTheParameterInKeyOrder) {
  ASSERT_EQ(q.Params().size(), 1u);
  q.ParamByName("Param1").SetAsInteger(1);
  q.Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"n1", "n2", "n3"})) << "bytes compare unsigned";
  q.Close();
  q.ParamByName("Param1") = 2;
  q.Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"n9"}));
  q.Close();
  // No row has OstCode 7, so the open result is empty.
  q.ParamByName("Param1") = 7;
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
}

TEST_F(QueryTest, AParameterIsAValueNeverSqlText) {
  // Spliced into the SQL text, this would widen the filter. Bound as a value, it is not a number,
  // so Open throws and the query stays inactive.
  q.ParamByName("Param1") = "1) or (1=1";
  EXPECT_THROW(q.Open(), EDatabaseError);
  EXPECT_FALSE(q.Active());
  q.ParamByName("Param1") = "1";
  q.Open();
  EXPECT_EQ(q.RecordCount(), 3) << "a text that is a whole number is that number";
}

TEST_F(QueryTest, OnlyTheKnownFormIsAccepted) {
  // These are refused: a Delete, an extra condition, a path outside the folder, a column list, an
  // unknown order field, and a second statement.
  const char* bad[] = {
      "Delete from \"1.db\"",      "Select * from \"1.db\" where OstCode=1 or 1=1", "Select * from \"../1.db\"",
      "Select Name from \"1.db\"", "Select * from \"1.db\" Order By Missing",       "Select * from \"1.db\"; Drop",
  };
  for (const char* sql : bad) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    EXPECT_THROW(q.Open(), EDatabaseError) << sql;
  }
  q.SQL.Clear();
  // Lower-case keywords and a table name without its extension are accepted. With no where clause,
  // all four rows come back sorted by Name.
  q.SQL.Add("select * from \"1\" order by Name");
  q.Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"n1", "n2", "n3", "n9"}));
  // This text has no parameter, so looking up Param1 throws.
  EXPECT_THROW(q.ParamByName("Param1"), EDatabaseError);
}
