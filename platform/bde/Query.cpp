/*
 * Runs a read-only SELECT over one table file. Tokenize splits the SQL text, and Parse accepts
 * only SELECT * FROM name, with at most one equality WHERE and an optional ORDER BY list.
 * InternalOpen then finds the session, opens the file, keeps the rows whose field bytes match the
 * encoded value, and sorts them. SyncParams reads parameter names from the same tokens and is
 * cached on the text, so Params and ParamByName follow whatever SQL holds.
 */
#include "platform/bde/Query.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/bde/DbErrors.h"
#include "platform/bde/Session.h"

namespace {

enum class Tok { Word, Quoted, Param, Number, String, Symbol, End };

struct Token {
  Tok kind;
  std::string text;
};

std::string Upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Quotes have no escape, so a quoted run ends at the next identical quote. A double-quoted run
// becomes a name and a single-quoted one a string literal. The End token always closes the list,
// so Parse can read t[p] without bounds checks.
std::vector<Token> Tokenize(const std::string& sql) {
  std::vector<Token> out;
  size_t i = 0;
  auto bad = [&](const std::string& why) { throw EDatabaseError("Invalid SQL (" + why + "): " + sql); };
  while (i < sql.size()) {
    unsigned char c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalpha(c) || c == '_') {
      size_t j = i;
      while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
        ++j;
      out.push_back({Tok::Word, sql.substr(i, j - i)});
      i = j;
    } else if (c == '"' || c == '\'') {
      size_t j = sql.find(static_cast<char>(c), i + 1);
      if (j == std::string::npos) bad("unterminated quote");
      out.push_back({c == '"' ? Tok::Quoted : Tok::String, sql.substr(i + 1, j - i - 1)});
      i = j + 1;
    } else if (c == ':') {
      size_t j = i + 1;
      while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
        ++j;
      if (j == i + 1) bad("empty parameter name");
      out.push_back({Tok::Param, sql.substr(i + 1, j - i - 1)});
      i = j;
    } else if (std::isdigit(c) || c == '-' || c == '.') {
      size_t j = i + 1;
      while (j < sql.size() && (std::isdigit(static_cast<unsigned char>(sql[j])) || sql[j] == '.'))
        ++j;
      out.push_back({Tok::Number, sql.substr(i, j - i)});
      i = j;
    } else if (std::strchr("*=(),", static_cast<char>(c))) {
      out.push_back({Tok::Symbol, std::string(1, static_cast<char>(c))});
      ++i;
    } else {
      bad("unexpected character");
    }
  }
  out.push_back({Tok::End, {}});
  return out;
}

// The statement, read into its parts.
struct Select {
  std::string table;
  std::string whereField;  // empty: no condition
  Token whereValue{Tok::End, {}};
  std::vector<std::string> orderBy;
};

Select Parse(const std::string& sql) {
  std::vector<Token> t = Tokenize(sql);
  size_t p = 0;
  auto bad = [&]() -> void { throw EDatabaseError("Unsupported SQL: " + sql); };
  // Each helper throws on a mismatch and otherwise consumes one token; keywords compare
  // case-insensitively, symbols exactly.
  auto word = [&](const char* w) {
    if (t[p].kind != Tok::Word || Upper(t[p].text) != w) bad();
    ++p;
  };
  auto symbol = [&](const char* s) {
    if (t[p].kind != Tok::Symbol || t[p].text != s) bad();
    ++p;
  };
  auto name = [&]() {
    if (t[p].kind != Tok::Word && t[p].kind != Tok::Quoted) bad();
    return t[p++].text;
  };
  Select s;
  word("SELECT");
  symbol("*");
  word("FROM");
  s.table = name();
  // Opening parentheses before the field are counted, and as many closing ones must follow the
  // value, so "WHERE ((a = 1))" parses and "WHERE (a = 1" does not.
  if (t[p].kind == Tok::Word && Upper(t[p].text) == "WHERE") {
    ++p;
    int parens = 0;
    while (t[p].kind == Tok::Symbol && t[p].text == "(") {
      ++parens;
      ++p;
    }
    s.whereField = name();
    symbol("=");
    if (t[p].kind != Tok::Param && t[p].kind != Tok::Number && t[p].kind != Tok::String) bad();
    s.whereValue = t[p++];
    while (parens-- > 0)
      symbol(")");
  }
  if (t[p].kind == Tok::Word && Upper(t[p].text) == "ORDER") {
    ++p;
    word("BY");
    s.orderBy.push_back(name());
    while (t[p].kind == Tok::Symbol && t[p].text == ",") {
      ++p;
      s.orderBy.push_back(name());
    }
  }
  // Anything left before End, such as a second condition or a trailing word, is rejected.
  if (t[p].kind != Tok::End) bad();
  return s;
}

}  // namespace

std::string TStrings::Text() const {
  std::string s;
  for (const auto& l : lines_)
    s += l + "\n";
  return s;
}

TQuery::~TQuery() = default;

// The list is rebuilt only when the text differs from the text it was built for. Names match
// case-insensitively, so ":a ... :A" yields one entry named "a" at its first place. A parameter
// whose name survives an edit keeps its DataType and Value.
void TQuery::SyncParams() {
  std::string text = SQL.Text();
  if (text == paramsFor_) return;
  std::vector<TParam> fresh;
  for (const Token& t : Tokenize(text))
    if (t.kind == Tok::Param) {
      auto same = [&](const TParam& p) { return Upper(p.Name) == Upper(t.text); };
      if (std::find_if(fresh.begin(), fresh.end(), same) != fresh.end()) continue;
      auto old = std::find_if(params_.begin(), params_.end(), same);
      TParam p = old != params_.end() ? *old : TParam{};
      p.Name = t.text;
      fresh.push_back(p);
    }
  params_ = std::move(fresh);
  paramsFor_ = text;
}

std::vector<TParam>& TQuery::Params() {
  SyncParams();
  return params_;
}

TParam& TQuery::ParamByName(const std::string& name) {
  SyncParams();
  for (TParam& p : params_)
    if (Upper(p.Name) == Upper(name)) return p;
  throw EDatabaseError(Name + ": parameter '" + name + "' not found");
}

void TQuery::InternalOpen() {
  // Parsing comes first, so unsupported SQL fails before any session or file is touched.
  Select s = Parse(SQL.Text());
  SyncParams();
  TSession* session = TSession::FindSession(SessionName);
  if (!session) throw EDatabaseError(Name + ": session '" + SessionName + "' not found");
  if (!session->Active()) session->Open();
  // The table name is a bare file name inside the query's folder.
  if (s.table.empty() || s.table.find('/') != std::string::npos || s.table == "." || s.table == "..")
    throw EDatabaseError(Name + ": invalid table name");
  std::string table = s.table;
  // A name without any dot gets ".db", so "Stock" opens Stock.db while "Stock.old" is used as
  // given.
  if (table.find('.') == std::string::npos) table += ".db";
  std::string folder = DatabaseName.empty() ? "." : DatabaseName;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw EDatabaseError(Name + ": folder " + folder + " not found");
  // The session's CanOpen decides whether the table's password checksum lets it open.
  file_ = TParadoxFile::Open(folder + "/" + table, false, [session](uint32_t c) { return session->CanOpen(c); });
  defs_ = file_->Fields();
  offsets_ = file_->FieldOffsets();

  std::vector<int> rows;
  // Without WHERE, every record id is taken in file order.
  if (s.whereField.empty()) {
    for (int r = 0; r < file_->RecordCount(); ++r)
      rows.push_back(r);
  } else {
    int f = FieldIndex(s.whereField);
    if (f < 0) throw EDatabaseError(Name + ": field '" + s.whereField + "' not found");
    Variant value;
    // A parameter supplies its bound Variant, a numeric literal goes through AsFloat, and a quoted
    // literal stays text. EncodeParadoxField then writes the value in the field's own type.
    if (s.whereValue.kind == Tok::Param) {
      value = ParamByName(s.whereValue.text).Value;
    } else if (s.whereValue.kind == Tok::Number) {
      value = Variant(Variant(s.whereValue.text).AsFloat());
    } else {
      value = Variant(s.whereValue.text);
    }
    // Comparing the stored bytes with the value in the field's own encoding
    // is an exact, typed comparison.
    std::vector<char> key(static_cast<size_t>(file_->RecordSize()), 0);
    EncodeParadoxField(key.data() + offsets_[f], defs_[f], value);
    size_t size = static_cast<size_t>(ParadoxFieldSize(defs_[f]));
    // Only the field's own bytes are compared, so the zeroed rest of the key buffer never matters.
    for (int r = 0; r < file_->RecordCount(); ++r)
      if (std::memcmp(file_->Record(r) + offsets_[f], key.data() + offsets_[f], size) == 0) rows.push_back(r);
  }
  std::vector<int> order;
  for (const auto& n : s.orderBy) {
    int f = FieldIndex(n);
    if (f < 0) throw EDatabaseError(Name + ": field '" + n + "' not found");
    order.push_back(f);
  }
  // Rows are ordered by the raw encoded bytes of each ORDER BY field in turn. Because rows was
  // filled in ascending id order and stable_sort keeps equal keys in place, ties stay in file
  // order.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    for (int f : order) {
      int c = std::memcmp(file_->Record(a) + offsets_[f], file_->Record(b) + offsets_[f],
                          static_cast<size_t>(ParadoxFieldSize(defs_[f])));
      if (c != 0) return c < 0;
    }
    return false;
  });
  rows_ = std::move(rows);
}

void TQuery::InternalClose() { file_.reset(); }

// Row ids index records of file_, so this holds only while the query is open.
const char* TQuery::RowData(int row) const { return file_->Record(row); }
