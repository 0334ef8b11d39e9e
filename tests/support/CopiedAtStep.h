#pragma once
// A folder's files copied at every change a piece of work makes to the file
// system (a write, a cut, a sync, a link, a rename or a removal), just
// before it and just after it, as a backup or sync tool reading the folder
// while a program saves may meet them. The test program that uses it links
// CopiedAtStep.cpp, which stands in for those calls of the system's library
// in the whole program; they copy only while the work runs.

#include <functional>
#include <map>
#include <string>
#include <vector>

// The files of the folder at one moment, by name; a file that is not there
// then is missing. Sub-folders are left out.
using TFolderMoment = std::map<std::string, std::vector<unsigned char>>;

// Runs work in this process and returns the folder as it stood before the
// work, at every step of it, and after it; a moment the same as the one
// before it is left out.
std::vector<TFolderMoment> CopiedAtEveryStep(const std::string& folder, const std::function<void()>& work);
