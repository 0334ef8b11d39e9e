#include "persian/text/FontMapping.h"

std::string DrawnText(std::string_view bytes, TextCode) { return std::string(bytes); }
std::string fromUnicode(std::string_view utf8Logical, TextCode) { return std::string(utf8Logical); }
std::string LogicalText(std::string_view bytes, TextCode) { return std::string(bytes); }
