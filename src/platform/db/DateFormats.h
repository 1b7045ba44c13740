#pragma once
#include <QString>

// How dates and moments are written in the database file and shown by default.
inline const QString IsoDate = QStringLiteral("yyyy-MM-dd");
inline const QString IsoDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
