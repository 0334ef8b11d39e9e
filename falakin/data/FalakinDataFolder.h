#pragma once
// Making a FALAKIN run folder: DIR/Data with the ten tables, empty or with
// demo content, and DIR/settings.ini with the table passwords.

#include <string>
#include <vector>

#include "platform/bde/ParadoxFile.h"

// Field definitions of FALAKIN's table no. (1 to 10) and the number of its
// leading key fields.
std::vector<TFieldDef> FalakinTableFields(int tableNo, int& keyFields);

// Raises EDatabaseError unless the open table (named "<no>.db") has the
// structure of FALAKIN's table of that number.
class TTable;
void CheckFalakinStructure(const TTable& table);

// Which of the eight passwords (1-based) protects FALAKIN's table no.
int FalakinTablePassword(int tableNo);

// Creates DIR/Data and its tables; the passwords are those of an existing
// DIR/settings.ini, else eight new ones written there. Refuses (raising
// EDatabaseError) when a table file already exists, so nothing stored is
// ever overwritten. With demo: three provinces, six stations with a year of
// daily climate each, five plains with soil, representative stations and
// crops, and the crop-name list.
void CreateFalakinDataFolder(const std::string& dir, bool demo);
