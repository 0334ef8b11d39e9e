#pragma once
// The command script: the four commands the program sends, nothing more.
// TAKE's argument is the rest of its line, taken literally, so a path with
// blanks stays one path.

#include <string>
#include <string_view>
#include <vector>

namespace lingo {

struct ScriptCommand {
  enum class Kind { SetTerseOutput, Take, Go, Quit, Unknown };
  Kind kind = Kind::Unknown;
  std::string Argument;  // TAKE: the path; SET TERSEO: the level; Unknown: the line
};

std::vector<ScriptCommand> ParseScript(std::string_view script);

}  // namespace lingo
