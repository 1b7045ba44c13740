#pragma once
#include <QImage>

// The main window as the artwork draws it. The pictures are cut from such
// renderings, so every picture matches what lies around it exactly.
struct Scene
{
    bool rowsHighlighted = false; // every side-menu row drawn marked
    bool withLogo = false;
    int page = 0;                 // page "1".."7" drawn (picture and icons), 0 none
};

QImage paintMainWindow(const Scene &scene);
