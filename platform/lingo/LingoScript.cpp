/*
 * Splits a command script into lines, skips lines that hold only blanks or tabs, and classifies
 * each remaining line as a ScriptCommand. TAKE is recognised on the raw line so that its path
 * keeps its case and inner blanks, while GO, QUIT and SET TERSEO are compared against the trimmed,
 * upper-cased whole line.
 */
#include "platform/lingo/LingoScript.h"

#include <cctype>

namespace lingo {

namespace {

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

ScriptCommand ParseLine(std::string_view line) {
  ScriptCommand c;
  c.Argument = std::string(line);
  const std::string word = Upper(line.substr(0, line.find(' ')));
  // The word ends at the first space, so the path starts at index 5, just after "TAKE "; a bare
  // "TAKE" fails the length test and falls through to Unknown.
  if (word == "TAKE" && line.size() > 5) {
    c.kind = ScriptCommand::Kind::Take;
    c.Argument = std::string(line.substr(5));
    return c;
  }
  const std::string whole = Upper(TrimBlanks(line));
  if (whole == "GO") {
    c.kind = ScriptCommand::Kind::Go;
  } else if (whole == "QUIT") {
    c.kind = ScriptCommand::Kind::Quit;
  } else if (whole.rfind("SET TERSEO ", 0) == 0) {
    c.kind = ScriptCommand::Kind::SetTerseOutput;
    // The level comes from the upper-cased copy; 11 is the length of "SET TERSEO ".
    c.Argument = std::string(TrimBlanks(whole.substr(11)));
  }
  return c;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view script) {
  std::vector<ScriptCommand> out;
  size_t pos = 0;
  while (pos < script.size()) {
    size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(pos, end - pos);
    // Dropping a trailing carriage return lets scripts with CRLF line ends parse the same as LF
    // ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!TrimBlanks(line).empty()) out.push_back(ParseLine(line));
    pos = end + 1;
  }
  return out;
}

}  // namespace lingo
