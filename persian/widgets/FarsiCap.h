#pragma once
// Persian window titles. The window manager owns the title bar, so the title
// goes to the window title as logical Unicode; the painter still keeps its
// active / inactive / stopped state so that a title is redrawn only on a real
// activation change and never into a closed window, and it keeps the title
// bar geometry the title was placed by.

#include <QColor>
#include <QObject>

#include <cstdint>
#include <string>

class QWidget;

// Title-bar metrics of the system the geometry was laid out for.
inline constexpr int CaptionFrameWidth = 4;    // sizing-frame width
inline constexpr int CaptionButtonWidth = 18;  // width of one title-bar button

// Left edge of a title `textWidth` wide, right-aligned just left of the
// title-bar buttons (room for two when buttonsKind is 1, else four). A title
// wider than the free part of the bar gets a negative x.
int FarsiCaptionX(int formWidth, int buttonsKind, int textWidth, int frameWidth = CaptionFrameWidth,
                  int buttonWidth = CaptionButtonWidth);

class TFarsiCaption : public QObject {
  Q_OBJECT
 public:
  enum : uint8_t { Active = 0, Inactive = 1, Stopped = 2 };

  struct TPaint {
    int X = 0, Y = 0;
    bool Inactive = false;
    QColor Back, Fore;
  };

  // `text` is the title in the BSFarsiFont glyph code. The caption lives
  // as long as its form (it is the form's child).
  TFarsiCaption(QWidget* form, uint8_t buttonsKind, const std::string& text);

  QWidget* Form() const { return FForm; }
  uint8_t ButtonsKind() const { return FButtonsKind; }
  uint8_t State() const { return FState; }
  const std::string& Text() const { return FText; }
  // A new title (windows whose title follows their mode); shown at the
  // next paint.
  void SetText(const std::string& text) { FText = text; }

  void PaintCaption(bool inactive);
  // The title's width in the font it is painted in.
  int TextWidth() const;
  void StopCaption() { FState = Stopped; }

  // The caption trio's steps, for forms that wire them by hand.
  void FormPaint() { PaintCaption(false); }
  void FormClose() { StopCaption(); }
  // The form's title bar was told to show itself active or inactive.
  void WMNCActivate(bool active);

  // What the last paint did, and how many paints there were.
  const TPaint& LastPaint() const { return FLastPaint; }
  int PaintCount() const { return FPaintCount; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend TFarsiCaption* InstallCaptionTrio(QWidget*, const std::string&, bool);
  QWidget* FForm;
  uint8_t FButtonsKind;
  uint8_t FState = Stopped;
  std::string FText;
  bool FTrio = false;
  bool FStopOnClose = true;
  TPaint FLastPaint;
  int FPaintCount = 0;
};

// The caption trio of a form that carries a Persian title: creates the
// form's caption (two title-bar buttons) and wires the form's paint,
// activation change and close to it. `stopOnClose` false for a form without
// a close handler, whose caption is then never stopped.
TFarsiCaption* InstallCaptionTrio(QWidget* form, const std::string& bsFarsiTitle, bool stopOnClose = true);
