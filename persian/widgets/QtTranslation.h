#pragma once
// Qt's own dialogs (open file, print, print preview, page set-up, the
// standard buttons) speak Persian in both programs: Qt ships their Persian
// translation, which each program installs once at start-up.

// Installs Qt's Persian translation from Qt's translations folder into the
// running application; false when it is not installed on this machine (the
// dialogs then stay in English).
bool InstallPersianQtTranslation();
