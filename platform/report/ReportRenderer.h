#pragma once
// Draws laid-out report pages on any paged device: the preview's printer,
// a real printer or a PDF writer. Pages are numbered from 1 in the order
// given.

#include <vector>

#include "platform/report/ReportPages.h"

class QPagedPaintDevice;
class QPainter;

// Starts painting on `device` and draws every page; false when the device
// cannot be painted on (an unwritable file, no printer).
bool RenderPages(const std::vector<TReportPage>& pages, QPagedPaintDevice& device);

// Draws one page on a painter whose device has `dotsPerMm` dots per mm, the
// origin at the paper's corner.
void RenderPage(const TReportPage& page, int pageNumber, QPainter& painter, double dotsPerMm);
