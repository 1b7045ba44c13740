#pragma once

namespace schema {
// Marks a database file as one of this program's ("DAJI").
constexpr int ApplicationId = 0x44414A49;
constexpr int Version = 1;
}
