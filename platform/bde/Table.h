#pragma once
// A Paradox table of a session: read whole at open and following the rows
// other programs save, ordered by its primary key or a named index, limited to its master's current row when it is a
// detail, appended to with Append / field assignment / Post.

#include <memory>
#include <string>
#include <vector>

#include "platform/bde/DataSet.h"

class TTable : public TDataSet, private TSourceFollower {
 public:
  TTable() = default;
  ~TTable() override;

  std::string DatabaseName;  // the folder of the table
  std::string TableName;     // file name, ".db" may be left out
  std::string SessionName;   // empty: the default session
  // "" orders by the primary key (file order when there is none); a name
  // <Field>ID orders by that field, then by the primary key, then file order.
  std::string IndexName;
  std::string MasterFields;  // master fields matched, in order, by the index fields

  TDataSource* MasterSource() const { return masterSource_; }
  void SetMasterSource(TDataSource* source);

  // Moves to the row whose index fields equal the values.
  bool FindKey(const std::vector<Variant>& keyValues);

  // A new row; the link fields of a detail are set from the master's current
  // row, an auto-increment field is given by the table at Post.
  void Append();
  void Insert() { Append(); }
  // Writes the new row and has it on the disk before returning; the new row
  // becomes the current one. Then AfterPost runs.
  void Post();
  void Cancel();
  // Removes every row of the table file.
  void EmptyTable();
  void FlushBuffers();

  std::string FileName() const;

  // Raises EDatabaseError unless the open table has exactly these fields,
  // in this order, with these types and sizes, and this many key fields, and
  // is password-protected, as every table of these programs is.
  void CheckStructure(const std::vector<TFieldDef>& fields, int keyFields) const;

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InitialRows() override;
  const char* RowData(int row) const override;
  void BeforeMove() override;
  void FollowDisk() override;
  Variant EditValue(int field) const override;
  void SetEditValue(int field, const Variant& v) override;

 private:
  friend class TTableBatch;
  void MasterChanged() override;
  void MasterGone() override { masterSource_ = nullptr; }
  void Refresh(int preferRow);
  // Takes in what other programs saved, keeping a new row being typed as it
  // is; true when the rows changed, and then the order is built again.
  bool CatchUp();
  void OrderRows();
  void JoinKeyRuns();
  std::vector<int> RowsInOrder(int first) const;
  void OrderFollowed();    // after the file read its rows again
  int CurrentRow() const;  // the row id under the cursor; -1 when none
  bool RowLess(int a, int b) const;
  std::vector<int> MasterLinkFields() const;

  std::unique_ptr<TParadoxFile> file_;
  TDataSource* masterSource_ = nullptr;
  std::vector<int> indexFields_;  // order of order_
  // The index's bytes in a record, (offset, length), adjacent fields joined.
  std::vector<std::pair<int, int>> keyRuns_;
  std::vector<int> order_;   // every row id, in index order
  std::vector<char> edit_;   // the row being inserted
  bool modified_ = false;    // a field of edit_ was assigned
  uint64_t generation_ = 0;  // of the file's rows that order_ was built on
  bool rowsStale_ = false;   // rows_ not yet built from order_ as it is
};
