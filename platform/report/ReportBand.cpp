/*
 * Bands hang under their report as Qt children and elements under their band, so each finds its
 * owner or parts through the parent tree.
 */
#include "platform/report/ReportBand.h"

#include "platform/report/QuickRep.h"

TQRBand::TQRBand(TQuickRep* report, TBandType type, double heightMm, const QString& name)
    : QObject(report), BandType(type), Height(heightMm) {
  setObjectName(name);
}

TQuickRep* TQRBand::Report() const { return static_cast<TQuickRep*>(parent()); }

std::vector<TQRPrintable*> TQRBand::Elements() const {
  std::vector<TQRPrintable*> out;
  for (QObject* child : children())
    if (auto* element = qobject_cast<TQRPrintable*>(child)) out.push_back(element);
  return out;
}
