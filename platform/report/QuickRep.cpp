/*
 * Lays out banded reports into pages and sends them to a preview, a printer or a PDF. Each output
 * path calls Layout and then RenderPages. TQuickRep's Layout uses TPageBuilder, which groups
 * enabled bands by type and walks the data set's rows. It places group headers and footers,
 * details and summaries, and starts a new page when a band would reach into the page footers. A
 * composite report asks its callback for its reports each time and joins their pages in order.
 */
#include "platform/report/QuickRep.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <map>

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/TableDataSet.h"

// ---------------------------------------------------------------------------
// Showing, printing, saving

void TReportDocument::Preview() {
  // The pages are laid out once; the preview may repaint many times and reuses them through the
  // reference, which stays valid while exec runs.
  const std::vector<TReportPage> pages = Layout();
  QPrinter& printer = ReportPrinter();
  QPrintPreviewDialog dialog(&printer);
  dialog.setWindowTitle(ReportTitle.isEmpty() ? QStringLiteral("Print Preview") : ReportTitle);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
          [&pages](QPrinter* target) { RenderPages(pages, *target); });
  dialog.exec();
}

bool TReportDocument::Print() {
  QPrinter& printer = ReportPrinter();
  QPrintDialog dialog(&printer);
  // A cancelled dialog returns false without laying out anything.
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintTo(printer);
}

// Every call lays the report out again from the current data.
bool TReportDocument::PrintTo(QPrinter& printer) { return RenderPages(Layout(), printer); }

bool TReportDocument::SaveAsPdf(const QString& path) {
  const std::vector<TReportPage> pages = Layout();
  QPdfWriter writer(path);
  // Positions are in millimetres, so the resolution only sets how finely they are drawn.
  writer.setResolution(600);
  writer.setCreator(QStringLiteral("FALAKIN"));
  writer.setTitle(ReportTitle);
  return RenderPages(pages, writer);
}

// ---------------------------------------------------------------------------
// The sheet

double TQRPage::PaperWidth() const { return Orientation == QPageLayout::Portrait ? 210.0 : 297.0; }

// A4 in millimetres, with the sides swapped for landscape.
double TQRPage::PaperHeight() const { return Orientation == QPageLayout::Portrait ? 297.0 : 210.0; }

// ---------------------------------------------------------------------------
// A single report

TQuickRep::TQuickRep(QObject* owner, const QString& name) : TReportDocument(owner) { setObjectName(name); }

TQuickRep::~TQuickRep() = default;

void TQuickRep::SetDataSet(TDataSet* table) {
  // The report owns the row wrapper; a null table clears DataSet, and Build then places the detail
  // bands once.
  tableRows_ = table ? std::make_unique<TTableRows>(*table) : nullptr;
  DataSet = tableRows_.get();
}

TQRBand* TQuickRep::AddBand(TBandType type, double heightMm, const QString& name) {
  return new TQRBand(this, type, heightMm, name);
}

TQRBand* TQuickRep::Sheet() {
  // Made on first use at full paper height; Layout resets the height in case the orientation
  // changed since.
  if (!sheet_)
    sheet_ = new TQRBand(this, TBandType::rbSheet, Page.PaperHeight(), objectName() + QStringLiteral("Sheet"));
  return sheet_;
}

// Children come back in creation order, so bands of one type are placed in the order they were
// added.
std::vector<TQRBand*> TQuickRep::Bands() const {
  std::vector<TQRBand*> out;
  for (QObject* child : children())
    if (auto* band = qobject_cast<TQRBand*>(child)) out.push_back(band);
  return out;
}

TQRLabel* TQuickRep::FindLabel(const QString& name) const { return findChild<TQRLabel*>(name); }

bool TQuickRep::SetLabelCaption(const QString& name, std::string caption) {
  TQRLabel* label = FindLabel(name);
  if (!label) return false;
  label->SetCaption(std::move(caption));
  return true;
}

namespace {

using TRowTexts = std::map<std::string, std::string>;

// Walks one report's bands into pages.
class TPageBuilder {
 public:
  explicit TPageBuilder(TQuickRep& report) : rep_(report) {
    // Disabled bands are left out entirely, and the page-footer heights are summed so the body
    // ends above all of them.
    for (TQRBand* band : report.Bands())
      if (band->Enabled) byType_[band->BandType].push_back(band);
    for (TQRBand* footer : Bands(TBandType::rbPageFooter))
      footerHeight_ += footer->Height;
  }

  std::vector<TReportPage> Build() {
    TReportDataSet* data = rep_.DataSet;
    if (data) {
      // First rewinds the data; with no rows and PrintIfEmpty off the report has no pages at all.
      data->First();
      if (data->Eof() && !rep_.PrintIfEmpty) return {};
    }
    StartPage(true);
    if (data)
      WalkRows(*data);
    else
      for (TQRBand* band : Bands(TBandType::rbDetail))
        Place(band, nullptr);
    for (TQRBand* band : Bands(TBandType::rbSummary))
      Place(band, nullptr);
    FinishPage(true);
    return std::move(pages_);
  }

 private:
  const std::vector<TQRBand*>& Bands(TBandType type) { return byType_[type]; }

  void WalkRows(TReportDataSet& data) {
    // Group headers are taken outermost first, in the order they were added.
    std::vector<TQRBand*> groups = Bands(TBandType::rbGroupHeader);
    std::vector<std::string> groupKeys(groups.size());
    TRowTexts previous;
    bool anyRow = false;
    for (; !data.Eof(); data.Next()) {
      const TRowTexts row = Snapshot(data);
      for (std::size_t g = 0; g < groups.size(); ++g) {
        // A group without a field always has an empty key, so its header prints only once, before
        // the first row.
        const std::string key = groups[g]->GroupField.empty() ? std::string() : data.FieldText(groups[g]->GroupField);
        // The first group whose key changed closes and reopens itself and every group inside it.
        // With groups A and B and rows (1,x), (1,y), (2,y), row 2 gives B footer and B header; row
        // 3 gives B footer, A footer, A header, B header.
        if (anyRow && key == groupKeys[g]) continue;
        // A change in an outer group closes the inner ones too.
        if (anyRow)
          for (std::size_t inner = groups.size(); inner-- > g;)
            if (groups[inner]->FooterBand) Place(groups[inner]->FooterBand, &previous);
        for (std::size_t inner = g; inner < groups.size(); ++inner) {
          groupKeys[inner] =
              groups[inner]->GroupField.empty() ? std::string() : data.FieldText(groups[inner]->GroupField);
          // Headers show the texts of the row that starts the group.
          Place(groups[inner], &row);
        }
        break;
      }
      for (TQRBand* band : Bands(TBandType::rbDetail))
        Place(band, &row);
      previous = row;
      anyRow = true;
    }
    // The last row closes every group that is still open, innermost first.
    if (anyRow)
      for (std::size_t g = groups.size(); g-- > 0;)
        if (groups[g]->FooterBand) Place(groups[g]->FooterBand, &previous);
  }

  // The current row's texts of every data text that reads the report's own
  // data set, so a group footer can still print the row before the change.
  TRowTexts Snapshot(TReportDataSet& data) {
    TRowTexts texts;
    for (TQRDBText* text : rep_.findChildren<TQRDBText*>())
      if (!text->DataSet || text->DataSet == &data) texts.emplace(text->DataField, data.FieldText(text->DataField));
    return texts;
  }

  void StartPage(bool first) {
    TReportPage page;
    page.Orientation = rep_.Page.Orientation;
    page.Width = rep_.Page.PaperWidth();
    page.Height = rep_.Page.PaperHeight();
    pages_.push_back(std::move(page));
    // Sheet bands are put at the paper's corner, ignoring the margins, and never move the cursor.
    for (TQRBand* sheet : Bands(TBandType::rbSheet))
      Put(sheet, 0, 0, nullptr);
    y_ = rep_.Page.TopMargin;
    // The page header is left out only on the first page, and only when FirstPageHeader is off.
    if (!first || rep_.Options.FirstPageHeader)
      for (TQRBand* band : Bands(TBandType::rbPageHeader))
        PutAtCursor(band, nullptr);
    if (first)
      for (TQRBand* band : Bands(TBandType::rbTitle))
        PutAtCursor(band, nullptr);
    for (TQRBand* band : Bands(TBandType::rbColumnHeader))
      PutAtCursor(band, nullptr);
    // Place uses this to tell whether the page holds any body band yet.
    bodyStart_ = y_;
  }

  void FinishPage(bool last) {
    if (last && !rep_.Options.LastPageFooter) return;
    // Footers go at the bottom of the page wherever the body ended, and the last page gets none
    // when LastPageFooter is off.
    y_ = rep_.Page.PaperHeight() - rep_.Page.BottomMargin - footerHeight_;
    for (TQRBand* band : Bands(TBandType::rbPageFooter))
      PutAtCursor(band, nullptr);
  }

  double BodyBottom() const { return rep_.Page.PaperHeight() - rep_.Page.BottomMargin - footerHeight_; }

  // A band of the page flow; it goes to a new page when it does not fit,
  // unless the page holds nothing else (a band taller than a page).
  void Place(TQRBand* band, const TRowTexts* row) {
    if (!band->Enabled) return;
    // With paper 297, bottom margin 10 and footers 15, the body ends at 272; a 15 mm band at y 260
    // would end at 275 and so starts a new page. The 1e-9 absorbs rounding.
    if (y_ + band->Height > BodyBottom() + 1e-9 && y_ > bodyStart_) {
      FinishPage(false);
      StartPage(false);
    }
    PutAtCursor(band, row);
  }

  void PutAtCursor(TQRBand* band, const TRowTexts* row) {
    Put(band, rep_.Page.LeftMargin, y_, row);
    y_ += band->Height;
  }

  void Put(TQRBand* band, double left, double top, const TRowTexts* row) {
    TReportPage& page = pages_.back();
    // Sheet bands never get a frame; other frames span the band width at the band's height.
    if (band->Frame.Any() && band->BandType != TBandType::rbSheet) {
      TPlacedItem frame;
      frame.BandFrame = band;
      frame.Rect = QRectF(left, top, rep_.Page.BandWidth(), band->Height);
      page.Items.push_back(frame);
    }
    for (TQRPrintable* element : band->Elements()) {
      if (!element->Enabled) continue;
      TPlacedItem item;
      item.Element = element;
      // Element geometry is relative to its band and is moved to where the band lands.
      item.Rect = element->Geometry.translated(left, top);
      if (auto* label = qobject_cast<TQRLabel*>(element))
        item.Text = label->Caption();
      else if (auto* text = qobject_cast<TQRDBText*>(element))
        item.Text = DataText(*text, row);
      page.Items.push_back(std::move(item));
    }
  }

  std::string DataText(const TQRDBText& text, const TRowTexts* row) {
    // A text bound to another data set reads that set's current row at placement time, and nothing
    // once it is at Eof.
    if (text.DataSet && text.DataSet != rep_.DataSet)
      return text.DataSet->Eof() ? std::string() : text.DataSet->FieldText(text.DataField);
    if (!row) return {};  // a data text outside the rows (title, summary) shows nothing
    auto it = row->find(text.DataField);
    return it == row->end() ? std::string() : it->second;
  }

  TQuickRep& rep_;
  std::map<TBandType, std::vector<TQRBand*>> byType_;
  std::vector<TReportPage> pages_;
  double footerHeight_ = 0;
  double y_ = 0;
  double bodyStart_ = 0;
};

}  // namespace

std::vector<TReportPage> TQuickRep::Layout() {
  // The sheet follows the current orientation before each layout.
  if (sheet_) sheet_->Height = Page.PaperHeight();
  return TPageBuilder(*this).Build();
}

// ---------------------------------------------------------------------------
// Composite reports

TQRCompositeReport::TQRCompositeReport(QObject* owner, const QString& name) : TReportDocument(owner) {
  setObjectName(name);
}

std::vector<TReportPage> TQRCompositeReport::Layout() {
  // The list is rebuilt by the callback on every layout, and null entries are skipped.
  Reports.clear();
  if (OnAddReports) OnAddReports(*this);
  std::vector<TReportPage> pages;
  for (TQuickRep* report : Reports) {
    if (!report) continue;
    std::vector<TReportPage> part = report->Layout();
    pages.insert(pages.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return pages;
}
