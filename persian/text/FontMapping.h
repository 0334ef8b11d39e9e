#pragma once
// Between our 8-bit codes and Unicode: what is drawn on the screen, what is
// typed in source or on a Persian keyboard, and what a window title shows.

#include <string>
#include <string_view>

#include "persian/text/TextCodes.h"

// UTF-8 text to draw for `bytes` in `code`: Arabic presentation forms in
// stored (display) order, digits as extended Arabic-Indic digits, wrapped in
// U+202D ... U+202C so that no bidi reordering happens. Iran System text is
// shaped by the contextual conversion first.
std::string DrawnText(std::string_view bytes, TextCode code);

// Logical-order UTF-8 Persian (as typed) -> display-order bytes of `code`:
// shaped, reversed, digit runs kept left to right. Characters the code
// cannot hold are dropped.
std::string fromUnicode(std::string_view utf8Logical, TextCode code);

// Bytes of `code` -> logical-order plain Unicode (UTF-8, base letters, no
// presentation forms), for window titles and copying.
std::string LogicalText(std::string_view bytes, TextCode code);
