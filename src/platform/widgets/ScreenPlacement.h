#pragma once
// Where a window opens: within its screen's available area, title bar and
// borders included. A window whose designed size fits keeps it; a larger one
// is shrunk to the area, no smaller than its layout allows, and a fixed-size
// window stays fixed at the size it gets.
#include <QPoint>

class QWidget;

// In the middle of the screen.
void centreOnScreen(QWidget *window);

// At its designed place, moved in as far as it would stand past the screen.
void placeOnScreen(QWidget *window, QPoint designedPlace);

// Opens maximized; restored, it takes most of the screen, centred.
void openMaximized(QWidget *window);
