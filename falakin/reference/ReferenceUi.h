#pragma once
// What the reference-data windows share: Persian captions and messages of
// our own wording, the key filters of their edits and the hidden sorted key
// lists beside the visible name lists (both persian/widgets), and help.

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "persian/text/TextCodes.h"
#include "persian/widgets/KeyFilter.h"
#include "persian/widgets/KeyList.h"

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QListWidget;
class QWidget;

// Bytes of one of our codes as the string a Qt control draws.
QString Drawn(const std::string& bytes, TextCode code);

// A button caption in the report fonts' glyph code (font IPT.Traffic).
void SetReportCaption(QAbstractButton* button, const char* utf8);
// A label or static text in the report fonts' glyph code.
void SetReportCaption(QLabel* label, const char* utf8, const char* family = "IPT.Traffic");
// A right-aligned caption beside an edit or a list, named as the window
// names it.
QLabel* Caption(QWidget* parent, const char* name, const char* utf8, const QRect& at);

// The windows' own text (BSFarsiFont), and their name lists, boxes and edits
// of names (Iran System).
QFont FormFont();
QFont IranSystemFont();

// The bytes a control holds: its text is one character per byte.
std::string Latin(const QString& s);

// One heading of a picture of column headings: where its column lies in
// the picture, and its text a line a word, so that each word reads right to
// left however the heading is broken. Lines without Persian letters or
// digits (symbols, units) are drawn as they are.
struct TColumnHeading {
  int left;
  int width;
  std::vector<const char*> lines;
};

// The picture over a grid or a row of edits: yellow headings on navy, each
// centred over its column, optionally with a line between the columns.
class TColumnHeadings : public QWidget {
 public:
  TColumnHeadings(QWidget* parent, const char* objectName, std::vector<TColumnHeading> columns, int pixelSize,
                  bool separators);

  const std::vector<TColumnHeading>& Columns() const { return columns_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<TColumnHeading> columns_;
  int pixelSize_;
  bool separators_;
};

// Headings of grid columns that lie side by side from the picture's left
// edge, each one grid line wider than its cells.
std::vector<TColumnHeading> GridColumnHeadings(const int* widths, const std::vector<const char*>* lines, int count);

// ShowPersianMessage with a text of our own wording.
void ShowMessage(const char* utf8);

// Runs a save that stores all of its rows or none; every window that saves
// goes through it. When it fails the user is told, in Persian, that nothing
// was stored (and, when another program held the Data folder too long, that
// it is saving and to try again a little later; or that a table's file was
// replaced by one that is no table of ours; or whenFull, when given and a
// table can take no more rows), and false comes back so the window keeps its
// input for another try. A failure after which the tables could not be put
// back (ERestoreError) is let through to the program's error handler: then
// nobody knows what is stored.
bool SaveAllOrNothing(const std::function<void()>& save, const char* whenFull = nullptr);

// F1: the help topic shown beside the window, modeless.
void ShowHelpTopic(int topic);
