#pragma once
// Qt's own open-file dialog, laid out left to right for its paths, in a
// program whose application reads right to left. Qt's Persian translation
// leaves the dialog three faults there: the folder combo draws its paths in
// the application's direction, not its own, so "/home/planner/data" reads
// "home/planner/data/"; the type column names folders and files in English;
// and the date column keeps a width too narrow for a whole date.

class QFileDialog;

// Draws the folder combo's paths as they are written, names folders and
// files in the type column in Persian, and sizes the size, type and date
// columns to what they show, the name column taking what is left. For a
// dialog not using the platform's own.
void ShowPathsAndColumnsWhole(QFileDialog& dialog);
