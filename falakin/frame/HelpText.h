#pragma once
// The text of the ten help topics and the cross-references between them.
// Positions are pixels from the top of a topic's picture: a section with an
// anchor starts exactly there, since cross-references jump to it.

#include <array>
#include <vector>

struct THelpSection {
  int Anchor;           // -1: follows the section before it
  const char* Heading;  // logical-order UTF-8
  const char* Body;     // paragraphs separated by "\n"
};

struct THelpTopic {
  int Number;
  const char* Title;
  std::vector<THelpSection> Sections;
};

struct THelpCrossReference {
  const char* Name;  // the label's object name
  int LiesOn;        // the topic it is drawn on
  int Section;       // under which section of that topic (0-based)
  int Topic;         // what it opens
  int Position;
  const char* Caption;  // logical-order UTF-8
};

const std::array<THelpTopic, 10>& HelpTopics();
const std::array<THelpCrossReference, 15>& HelpCrossReferences();
