#pragma once
// A data module's start-up is all or nothing: whatever fails while its
// session and tables open closes what was opened and comes back as a
// data-files failure, which the program ends on. EDataFilesBusy when another
// program held the folder past the wait (a later start will do), else
// EDataFilesFailure.

#include <functional>

void OpenDataFiles(const std::function<void()>& open, const std::function<void()>& close);
