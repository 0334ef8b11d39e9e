#include "platform/report/PersianFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

bool RegisterPersianFontFile(const QString& path) {
  if (!QFile::exists(path)) return false;
  return QFontDatabase::addApplicationFont(path) >= 0;
}

void SubstitutePersianFamilies() {
  // Lotus is the body face of the reports, Titr their heading face and
  // Traffic a plain display face; Nazli, Titr and Homa fill those roles.
  static const char* const kSubstitutes[][2] = {
      {"IPT.Lotus", "Nazli"},   {"IPT.Titr", "Titr"},     {"IPT.Traffic", "Homa"},
      {"BSFarsiFont", "Nazli"}, {"Iran System", "Nazli"},
  };
  for (const auto& pair : kSubstitutes)
    QFont::insertSubstitution(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
}

QString RegisterPersianFonts(const QStringList& fontFiles, QStringList* registered) {
  for (const QString& file : fontFiles) {
    if (!RegisterPersianFontFile(file)) return file;
    if (registered) registered->append(file);
  }
  SubstitutePersianFamilies();
  return {};
}

bool SetUpPersianFonts(const QStringList& fontFiles) { return RegisterPersianFonts(fontFiles).isEmpty(); }
