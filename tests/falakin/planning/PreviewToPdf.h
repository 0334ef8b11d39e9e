#pragma once
// Printing a report to a PDF file as a person does on a machine without a
// printer: Print in the print preview, then in the print dialog the PDF file
// entry, the file's name and Print.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

#include "tests/support/UserActions.h"

// Answers the print preview `preview`; it closes when the dialog printed.
inline void PrintPreviewToPdf(QWidget* preview, const QString& pdf) {
  // Widened, as a person would, so the toolbar shows every button.
  preview->resize(1400, preview->height());
  QCoreApplication::processEvents();
  QToolButton* print = nullptr;
  for (QToolButton* button : preview->findChildren<QToolButton*>())
    if (button->isVisible() && button->defaultAction() && button->defaultAction()->text() == QLatin1String("Print"))
      print = button;
  if (!print) throw std::runtime_error("the print preview has no Print button");
  AnswerModal(
      [&](QWidget* dialog) {
        auto* printers = Find<QComboBox>(dialog, "printers");
        PickItem(printers, printers->count() - 1);  // the PDF file, after every printer
        Retype(dialog, "filename", pdf);
        Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
      },
      [&] { Click(print); });
}
