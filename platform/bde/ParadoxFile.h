#pragma once
// One Paradox table file on disk: created through pxlib with the table's
// password, checked in full before anything of it is trusted, read whole,
// and appended to one record at a time with a flush to the disk.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bde/Variant.h"

enum class TFieldType { ftString, ftSmallint, ftInteger, ftFloat, ftBoolean, ftAutoInc };

struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftString;
  int Size = 0;  // bytes of a text field; ignored for the other types
};

// Creates an empty table. The first keyFieldCount fields form the primary
// key. An empty password makes an unprotected table.
void CreateParadoxTable(const std::string& path, const std::vector<TFieldDef>& fields, int keyFieldCount,
                        const std::string& password);

// The value Paradox keeps in a protected table's header for a password.
uint32_t ParadoxPasswordChecksum(const std::string& password);

// Field values in the file's own encoding.
Variant DecodeParadoxField(const char* data, const TFieldDef& field);
void EncodeParadoxField(char* data, const TFieldDef& field, const Variant& value);
int ParadoxFieldSize(const TFieldDef& field);

class TParadoxFile {
 public:
  // Opens and checks the whole file; a file that is damaged in any way the
  // reader would have to trust raises EDatabaseError. canOpen decides on
  // the header's password checksum (0 = unprotected table).
  static std::unique_ptr<TParadoxFile> Open(const std::string& path, bool writable,
                                            const std::function<bool(uint32_t)>& canOpen);
  ~TParadoxFile();
  TParadoxFile(const TParadoxFile&) = delete;
  TParadoxFile& operator=(const TParadoxFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::vector<TFieldDef>& Fields() const { return fields_; }
  const std::vector<int>& FieldOffsets() const { return offsets_; }
  int RecordSize() const { return recordSize_; }
  int KeyFieldCount() const { return keyFields_; }
  int AutoIncField() const { return autoIncField_; }  // -1 when none
  uint32_t Encryption() const { return encryption_; }

  // Records in file order, each RecordSize() bytes.
  int RecordCount() const { return static_cast<int>(records_.size() / recordSize_); }
  const char* Record(int i) const { return records_.data() + static_cast<size_t>(i) * recordSize_; }

  // Writes one record at the end of the table and flushes it to the disk
  // before returning; the auto-increment field, if any, is given its next
  // value in record. Returns the record's number. Only a writer that fills
  // a new table and calls Flush at its end passes flush = false.
  int Append(char* record, bool flush = true);
  // Removes every record, keeping the structure, password and counter.
  void Empty();
  void Flush();

 private:
  TParadoxFile() = default;
  void ReadAll();
  void CheckAutoIncCounter(const unsigned char* header);

  std::string path_;
  int fd_ = -1;
  bool writable_ = false;
  bool dirty_ = false;
  std::vector<TFieldDef> fields_;
  std::vector<int> offsets_;
  int recordSize_ = 0;
  int headerSize_ = 0;
  int blockSize_ = 0;
  int keyFields_ = 0;
  int autoIncField_ = -1;
  uint32_t encryption_ = 0;
  int lastBlockRecords_ = 0;  // rows of the header's last block that the table holds
  std::vector<char> records_;
};
