#pragma once
// The Persian fonts every window, report and chart draws with.
//
// The windows and reports name the families of the original 8-bit fonts
// ("IPT.Lotus", "IPT.Titr", "IPT.Traffic", "BSFarsiFont", "Iran System").
// We draw mapped Unicode text, so those names are substituted by the
// FarsiWeb families, which carry every Persian presentation form.

#include <QString>
#include <QStringList>

// Registers one font file with the application; false when the file is
// missing or holds no font Qt can read.
bool RegisterPersianFontFile(const QString& path);

// Points the families the program names at the FarsiWeb families.
void SubstitutePersianFamilies();

// Registers every file in order, each one registered added to `registered`,
// then substitutes the family names. Returns the first file that cannot be
// registered (the files before it stay registered, nothing is substituted),
// empty when every file is.
QString RegisterPersianFonts(const QStringList& fontFiles, QStringList* registered = nullptr);
// The same, true when every file is registered.
bool SetUpPersianFonts(const QStringList& fontFiles);
