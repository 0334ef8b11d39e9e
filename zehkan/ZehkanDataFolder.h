#pragma once
// Making a ZEHKAN run folder: DIR/Data with its four tables, empty or with
// demo content, and DIR/settings.ini with the table passwords.

#include <string>
#include <vector>

#include "platform/bde/ParadoxFile.h"

class TTable;

namespace zehkan {

// Field definitions of ZEHKAN's table no. (1 to 4) and its key field count.
std::vector<TFieldDef> TableFields(int tableNo, int& keyFields);

// Raises EDatabaseError unless the open table (named "<no>.db") has the
// structure of ZEHKAN's table of that number.
void CheckZehkanStructure(const TTable& table);

// Which of the eight passwords (1-based) protects ZEHKAN's table no.
int TablePassword(int tableNo);

// As for FALAKIN: passwords from an existing settings.ini or new ones;
// an existing table is never overwritten. With demo: provinces, their
// plains, crops with season figures and 36 ten-day rows each.
void CreateZehkanDataFolder(const std::string& dir, bool demo);

}  // namespace zehkan
