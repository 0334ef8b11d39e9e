#pragma once
// A horizontal strip of a report page that prints at a given moment: once at
// the start (title), at the top and foot of each page, once per row (detail),
// around each group of rows, or once at the end (summary).

#include <QObject>
#include <string>
#include <vector>

#include "platform/report/ReportElements.h"

class TQuickRep;

enum class TBandType {
  rbTitle,
  rbPageHeader,
  rbColumnHeader,
  rbDetail,
  rbGroupHeader,
  rbGroupFooter,
  rbSummary,
  rbPageFooter,
  // Not a band of the page flow: items lying on the sheet itself, placed from
  // the paper's top-left corner and drawn on every page.
  rbSheet,
};

class TQRBand : public QObject {
  Q_OBJECT
 public:
  TQRBand(TQuickRep* report, TBandType type, double heightMm, const QString& name);

  TQuickRep* Report() const;
  // The band's elements in the order they were added (drawing order).
  std::vector<TQRPrintable*> Elements() const;

  TBandType BandType;
  double Height;  // mm
  TQRFrame Frame;
  bool Enabled = true;

  // Group header only: a new group starts when this field's text changes;
  // the footer (if any) closes each group.
  std::string GroupField;
  TQRBand* FooterBand = nullptr;
};
