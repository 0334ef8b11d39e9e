/*
 * Tests the station import reader. ReadStationImport skips the first line, then fills one
 * TImportLine of eight numbers per day for exactly 365 days, reading numbers across line ends when
 * a line is short. ParseImportReal decides which tokens count as numbers. ReadStationImportFile
 * opens a path and refuses anything it cannot read as an ordinary file. Any failure leaves the
 * output vector empty.
 */
#include "falakin/reference/StationImport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

// The separators are deliberately mixed: a blank, a tab and two blanks. For day 3 the line reads
// "20.03 5.03\t80  30 2.5 0.75 3 4.25".
std::string DayLine(int day) {
  // TMax TMin RhMax RhMin Wind NN Pe EPan, distinct per day and column.
  std::ostringstream s;
  s << 20 + day * 0.01 << ' ' << 5 + day * 0.01 << '\t' << 80 << "  " << 30 << ' ' << 2.5 << ' ' << 0.75 << ' '
    << day % 7 << ' ' << 4.25;
  return s.str();
}

// The header line carries numbers that must not be read as a day. Setting finalLineEnd to false
// leaves the last day line without its '\n'.
std::string Year(int lines, bool finalLineEnd) {
  std::string text = "station header line, ignored 1 2 3\n";
  for (int d = 1; d <= lines; ++d) {
    text += DayLine(d);
    if (d < lines || finalLineEnd) text += '\n';
  }
  return text;
}

TImportResult Read(const std::string& text, std::vector<TImportLine>& days) {
  std::istringstream in(text);
  return ReadStationImport(in, days);
}

struct FileCase {
  const char* what;
  std::string text;
  TImportResult expected;
};

TEST(StationImport, LineCountTable) {
  std::string crlf = "head\r\n";
  for (int d = 1; d <= 365; ++d)
    crlf += DayLine(d) + "\r\n";
  // A final line end alone is not a line. One more '\n' after it, or trailing blanks, makes a
  // 366th line and gives TooManyLines.
  const FileCase cases[] = {
      {"365 lines with final line end", Year(365, true), TImportResult::Ok},
      {"365 lines without final line end", Year(365, false), TImportResult::Ok},
      {"CR LF line ends", crlf, TImportResult::Ok},
      {"366th line empty", Year(365, true) + "\n", TImportResult::TooManyLines},
      {"366th line of blanks", Year(365, true) + "   ", TImportResult::TooManyLines},
      {"366 day lines", Year(366, true), TImportResult::TooManyLines},
      {"364 day lines", Year(364, true), TImportResult::TooFewLines},
      {"header only", "header\n", TImportResult::TooFewLines},
      {"empty file", "", TImportResult::TooFewLines},
  };
  for (const auto& c : cases) {
    std::vector<TImportLine> days;
    EXPECT_EQ(Read(c.text, days), c.expected) << c.what;
    // The count must be exactly 365 on Ok and 0 on any failure, so nothing partly read is handed
    // back.
    EXPECT_EQ(days.size(), c.expected == TImportResult::Ok ? 365u : 0u) << c.what;
  }
}

TEST(StationImport, ValuesInFileOrderHeaderSkipped) {
  std::string text = "1 2 3 4 5 6 7 8\n";  // a header of numbers is still skipped
  text += "31.5 -2 80 30 2.5 0.75 12 4.25\n";
  for (int d = 2; d <= 365; ++d)
    text += DayLine(d) + "\n";
  std::vector<TImportLine> days;
  ASSERT_EQ(Read(text, days), TImportResult::Ok);
  const TImportLine first{31.5, -2, 80, 30, 2.5, 0.75, 12, 4.25};
  EXPECT_EQ(days[0], first);
  // The last element holds the last file line: day 365 starts with 20 + 365 * 0.01 = 23.65.
  EXPECT_DOUBLE_EQ(days[364][0], 20 + 365 * 0.01);
}

TEST(StationImport, NinthNumberIgnoredAndShortLineContinues) {
  // Day 1 drops its ninth number. Day 2 finds only four numbers on its line, takes 5 to 8 from the
  // next line and ignores the text after them. Day 3 then starts on a fresh line.
  std::string text = "h\n1 2 3 4 5 6 7 8 999\n1 2 3 4\n5 6 7 8 junk-after-eighth\n";
  for (int d = 3; d <= 365; ++d)
    text += DayLine(d) + "\n";
  std::vector<TImportLine> days;
  ASSERT_EQ(Read(text, days), TImportResult::Ok);
  const TImportLine expected{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(days[0], expected);
  // Day 2 took its last four numbers from the following line.
  EXPECT_EQ(days[1], expected);
}

TEST(StationImport, NumberMissingAtEndReadsZero) {
  // The last line stops after six numbers, and the seventh and eighth read as 0 instead of failing
  // the import.
  std::string text = Year(364, true) + "1 2 3 4 5 6";
  std::vector<TImportLine> days;
  ASSERT_EQ(Read(text, days), TImportResult::Ok);
  const TImportLine last{1, 2, 3, 4, 5, 6, 0, 0};
  EXPECT_EQ(days[364], last);
}

TEST(StationImport, BadTokenFailsWholeImport) {
  // Each bad token sits on day 101, so earlier days have already been read when the whole import
  // still fails with an empty result.
  for (const char* bad : {"2,5", "2/5", "\xDB\xB2", "abc", "0x1A", "inf", "1e", "--1"}) {
    std::string text = Year(100, true) + "1 2 3 4 " + bad + " 6 7 8\n";
    for (int d = 102; d <= 365; ++d)
      text += DayLine(d) + "\n";
    std::vector<TImportLine> days;
    EXPECT_EQ(Read(text, days), TImportResult::BadNumber) << bad;
    EXPECT_TRUE(days.empty()) << bad;
  }
}

// Optional sign, exponent and a dot at either end are accepted. Comma decimals, a second dot, nan
// and a value that overflows a double are refused.
TEST(StationImport, RealNotation) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } const cases[] = {
      {"12", true, 12},    {"-3.25", true, -3.25}, {"+4.5", true, 4.5}, {"1e3", true, 1000}, {"2.5E-1", true, 0.25},
      {".5", true, 0.5},   {"7.", true, 7},        {"", false, 0},      {".", false, 0},     {"-", false, 0},
      {"1.2.3", false, 0}, {"1,5", false, 0},      {"nan", false, 0},   {"1e400", false, 0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(ParseImportReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(StationImport, MissingFileIsUnreadable) {
  std::vector<TImportLine> days;
  EXPECT_EQ(ReadStationImportFile("/nonexistent/folder/station.dat", days), TImportResult::Unreadable);
}

// A FIFO or a device picked in the file dialog is refused at once instead
// of blocking the window or reading without end.
TEST(StationImport, SpecialFilesAreUnreadable) {
  // Each case gets a fresh folder to hold the FIFO. /dev/zero covers a device that would never
  // reach end of file.
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
  std::vector<TImportLine> days;
  for (const std::string& path : {dir / "fifo.dat", std::string("/dev/zero")})
    EXPECT_EQ(ReadStationImportFile(path, days), TImportResult::Unreadable) << path;
}

}  // namespace
