#pragma once
// A table's post journal put back after it was acted on, as a restore from a
// backup would put it back: the journal describes a post that was cut off
// and undone, and the table has taken a later post since.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bde/ParadoxFile.h"

// A row whose text fields all hold text; the other fields stay blank.
inline std::vector<char> RowOfText(const TParadoxFile& f, const std::string& text) {
  std::vector<char> row(static_cast<size_t>(f.RecordSize()), 0);
  for (size_t i = 0; i < f.Fields().size(); ++i)
    if (f.Fields()[i].DataType == TFieldType::ftString)
      EncodeParadoxField(row.data() + f.FieldOffsets()[i], f.Fields()[i], Variant(text));
  return row;
}

// Posts "lost" to the table and cuts the post off after its rows, before its
// header; keeps a copy of its journal; opens the table, which puts the post
// back; posts "later"; and puts the copy back in place.
inline void BringBackAJournalAfterALaterPost(const std::string& table) {
  namespace fs = std::filesystem;
  auto any = [](uint32_t) { return true; };
  const fs::path path(table);
  const std::string journal = table + ".jnl";
  std::string kept;
  {
    auto f = TParadoxFile::Open(table, true, any);
    f->BeginBatch();
    std::vector<char> lost = RowOfText(*f, "lost");
    f->Append(lost.data());
    const TParadoxChange change = f->SealBatch();
    TParadoxJournal post(path.parent_path().string(), TParadoxJournal::PostNameOf(path.filename().string()), {change});
    f->WriteBatch();
    std::fstream(table, std::ios::in | std::ios::out | std::ios::binary)
        .write(reinterpret_cast<const char*>(change.before.header.data()),
               static_cast<std::streamsize>(change.before.header.size()));
    std::ifstream in(journal, std::ios::binary);
    kept.assign(std::istreambuf_iterator<char>(in), {});
  }
  {
    auto f = TParadoxFile::Open(table, true, any);
    std::vector<char> later = RowOfText(*f, "later");
    f->Append(later.data());
  }
  std::ofstream(journal, std::ios::binary) << kept;
}
