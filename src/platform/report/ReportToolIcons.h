#pragma once
#include <QIcon>

// The pictures of the preview's toolbar, drawn here so that they look the
// same whatever icon theme the desktop has.
enum class ReportToolIcon { First, Previous, Next, Last, Open, Save, PageSetup, Print, Exit };

QIcon reportToolIcon(ReportToolIcon icon);
