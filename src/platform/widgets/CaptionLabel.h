#pragma once

class QLabel;
class QWidget;

// Makes `label` the caption of `control`: the label is its buddy, so
// assistive tools read the label's text as the control's name. Qt names a
// check box or button by its own text and not by a buddy, so one without text
// is given the label's text as its name; so is a list or grid, whose name
// Qt takes from no buddy either.
void SetCaptionLabel(QLabel *label, QWidget *control);
