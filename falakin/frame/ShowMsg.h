#pragma once
// The program's modal Persian message box. Only ShowPersianMessage drives it.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class TFarsiCaption;

class TfmShowMyMessage : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShowMyMessage(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* lblMsg = nullptr;
  QPushButton* btnOK = nullptr;

  // Puts the text (BSFarsiFont glyph code) in the label and fits the box
  // around it: width W + 65, label at 50, OK button at W / 2 - 5, where W is
  // the text's width, or more when the box would be narrower than at design
  // and so too narrow for its title.
  void SetMessage(const std::string& bsFarsiText);

  TFarsiCaption* Caption() const { return FarsiCaption; }

 public slots:
  void btnOKClick();

 private:
  void FormCreate();
  // The title-bar caption; it paints on paint and activation changes and
  // stops when the box closes.
  TFarsiCaption* FarsiCaption = nullptr;
};

extern TfmShowMyMessage* fmShowMyMessage;

// Shows `bsFarsiText` in fmShowMyMessage and returns when the box is closed.
void ShowPersianMessage(const std::string& bsFarsiText);

// Tests install a sink that receives each message after the box has been
// fitted to it, in place of the modal showing, so the caller goes on at once
// (and its focus moves can be checked). Returns the previous sink; an empty
// sink restores the modal box.
using TPersianMessageSink = std::function<void(const std::string&)>;
TPersianMessageSink SetPersianMessageSink(TPersianMessageSink sink);
