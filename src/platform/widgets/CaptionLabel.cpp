/*
 * Makes a label the buddy of its control, and copies the label's text as the accessible name where
 * Qt ignores buddies.
 */
#include "platform/widgets/CaptionLabel.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>

void SetCaptionLabel(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    auto *button = qobject_cast<QAbstractButton *>(control);
    if ((button && button->text().isEmpty()) || qobject_cast<QAbstractItemView *>(control))
        control->setAccessibleName(label->text());
}
