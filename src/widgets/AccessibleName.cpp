/*
 * Sets the name on both the control and its inner spin box editor, if there is one; an empty
 * description leaves an earlier one in place.
 */
#include "AccessibleName.h"

#include <QWidget>

void SetAccessibleName(QWidget* control, const QString& name, const QString& description)
{
    for (QWidget* widget : {control, control->findChild<QWidget*>(QStringLiteral("qt_spinbox_lineedit"))}) {
        if (!widget) continue;
        widget->setAccessibleName(name);
        if (!description.isEmpty()) widget->setAccessibleDescription(description);
    }
}
