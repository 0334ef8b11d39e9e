#include "falakin/reference/StationImport.h"

#include <charconv>
#include <sstream>

#include "platform/files/SafeFiles.h"

namespace {

bool IsSeparator(int c) { return c < 33; }

// Anything this long is not one of the file's numbers; stopping here keeps a
// damaged file from growing one token without bound.
constexpr std::size_t MaxTokenLength = 64;

void SkipRestOfLine(std::istream& in) {
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get())
    if (c == '\n') return;
}

// Reads the next number, skipping separators and line ends on the way, as a
// short day line continues on the next line. A number missing at the very end
// of the file is 0.
bool ReadReal(std::istream& in, double& value) {
  using traits = std::char_traits<char>;
  int c = in.peek();
  while (c != traits::eof() && IsSeparator(static_cast<unsigned char>(c))) {
    in.get();
    c = in.peek();
  }
  if (c == traits::eof()) {
    value = 0;
    return true;
  }
  std::string token;
  while (c != traits::eof() && !IsSeparator(static_cast<unsigned char>(c))) {
    if (token.size() == MaxTokenLength) return false;
    token.push_back(static_cast<char>(in.get()));
    c = in.peek();
  }
  return ParseImportReal(token, value);
}

}  // namespace

bool ParseImportReal(std::string_view token, double& value) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  int digits = 0;
  while (i < n && token[i] >= '0' && token[i] <= '9')
    ++i, ++digits;
  if (i < n && token[i] == '.') {
    ++i;
    while (i < n && token[i] >= '0' && token[i] <= '9')
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < n && token[i] >= '0' && token[i] <= '9')
      ++i;
    if (i == expStart) return false;
  }
  if (i != n) return false;

  // from_chars takes no leading "+"; the checked shape above is all it sees.
  std::string_view text = token.substr(token[0] == '+' ? 1 : 0);
  double parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

TImportResult ReadStationImport(std::istream& in, std::vector<TImportLine>& days) {
  days.clear();
  if (!in) return TImportResult::Unreadable;

  SkipRestOfLine(in);  // the header line says nothing we use

  std::vector<TImportLine> read;
  read.reserve(ImportDayCount);
  while (in.peek() != std::char_traits<char>::eof()) {
    // Refuse before storing anything of a 366th line: the year has 365 days
    // and a longer file is not the format we know.
    if (static_cast<int>(read.size()) == ImportDayCount) return TImportResult::TooManyLines;
    TImportLine line{};
    for (double& v : line)
      if (!ReadReal(in, v)) return TImportResult::BadNumber;
    SkipRestOfLine(in);
    read.push_back(line);
  }
  if (in.bad()) return TImportResult::Unreadable;
  if (static_cast<int>(read.size()) != ImportDayCount) return TImportResult::TooFewLines;
  days = std::move(read);
  return TImportResult::Ok;
}

TImportResult ReadStationImportFile(const std::string& path, std::vector<TImportLine>& days) {
  days.clear();
  // A year of day lines is a few tens of kilobytes; the bound only keeps a
  // device or a huge file from being read at all.
  constexpr size_t kMaxImportBytes = 8 << 20;
  std::string text;
  if (ReadRegularFile(path, {kMaxImportBytes, false}, text) != TFileStatus::Ok) return TImportResult::Unreadable;
  std::istringstream in(text);
  return ReadStationImport(in, days);
}
