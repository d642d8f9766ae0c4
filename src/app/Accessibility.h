#pragma once

class QWidget;

// Gives the controls that show no text of their own a Japanese name and,
// where it helps, a description for screen readers, in the windows there
// are and in those made later, as each is shown; the tool buttons take
// their command's name.
void NameForScreenReaders();
