#pragma once

#include <QString>

class QWidget;

// Names a control that shows no text of its own for screen readers and,
// where it helps, describes it; set where the control is made, so that the
// name goes wherever the control goes. The line editor inside a picker or
// a number box carries the same name.
void SetAccessibleName(QWidget* control, const QString& name, const QString& description = {});
