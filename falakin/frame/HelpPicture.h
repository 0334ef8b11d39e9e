#pragma once
// One help topic's text laid out as a tall picture: headings and paragraphs,
// right to left; a section with an anchor starts exactly at its anchor, and
// room is left under a section for the cross-references drawn on it.

#include <QWidget>
#include <memory>
#include <vector>

#include "falakin/frame/HelpText.h"

class QTextDocument;

class THelpPicture : public QWidget {
  Q_OBJECT
 public:
  static constexpr int Width = 452;
  static constexpr int Margin = 18;
  static constexpr int LinkHeight = 26;

  THelpPicture(const THelpTopic& topic, int minimumHeight, QWidget* parent);
  ~THelpPicture() override;

  int SectionCount() const { return int(FBlocks.size()); }
  int SectionTop(int section) const { return FBlocks[section].Top; }
  // Where the cross-references under a section go.
  int LinksTop(int section) const { return FBlocks[section].LinksTop; }
  // Where the section, its links included, ends.
  int SectionBottom(int section) const { return FBlocks[section].Bottom; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TBlock {
    std::unique_ptr<QTextDocument> Heading, Body;
    int Top = 0, BodyTop = 0, LinksTop = 0, Bottom = 0;
  };
  std::vector<TBlock> FBlocks;
};
