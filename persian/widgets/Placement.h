#pragma once
// Windows of the program open centred on the screen.

class QWidget;

void CentreOnScreen(QWidget* window);
