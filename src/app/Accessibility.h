#pragma once

#include <QList>

class QWidget;

// Gives the controls that show no text of their own a Japanese name and,
// where it helps, a description for screen readers; the tool buttons take
// their command's name.
void NameForScreenReaders(const QList<QWidget*>& windows);
