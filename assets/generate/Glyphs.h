#pragma once
#include <QColor>
#include <QRectF>

class QPainter;

// Simple pictograms designed in a 100 x 100 box and scaled into `box`, in
// one colour; their doors, key rings and screens are see-through.
enum class Glyph {
    Person, People, House, HouseSearch, Key, Contract, Calculator, Bell,
    Checklist, Calendar, Lock, Database
};

enum class Badge { None, Plus, List, Gear, Pencil, ArrowUp, ArrowBack };

void drawGlyph(QPainter &p, Glyph glyph, const QRectF &box, const QColor &ink);
void drawBadge(QPainter &p, Badge badge, const QPointF &centre, qreal radius, const QColor &ink);

// An app-style tile: rounded square in `base`, soft shadow, glyph in white
// and a badge in its lower right corner; fits inside `cell` with margin for
// the shadow, on a white ground.
void drawIconTile(QPainter &p, const QRectF &cell, const QColor &base, Glyph glyph, Badge badge);
