#pragma once
// The eight table passwords live in settings.ini beside the Data folder,
// group [TablePasswords], keys Password1 ... Password8, readable by the
// owner only, or by the run folder's group as well where the folder is a
// team's (see SafeFiles.h). No password is ever written to a log or shown.

#include <array>
#include <string>

using TTablePasswords = std::array<std::string, 8>;

constexpr int TablePasswordLength = 15;

// Raises EDataFilesFailure when the file is missing, unreadable or does not
// hold all eight passwords; the message never contains a password.
TTablePasswords ReadTablePasswords(const std::string& settingsPath);

// Writes the passwords, owner-only or shared as the folder is, keeping the
// file's other groups; the file is replaced whole, so a failure leaves the
// old one.
void WriteTablePasswords(const std::string& settingsPath, const TTablePasswords& passwords);

// Eight new random passwords of TablePasswordLength letters and digits.
TTablePasswords NewTablePasswords();

// The passwords of an existing settings file (a damaged one raises), or
// eight new ones written to a new file.
TTablePasswords ReadOrCreateTablePasswords(const std::string& settingsPath);
