#pragma once

#include "settings/DateText.h"

#include <QObject>

class QMenu;
class QMenuBar;

// Whether the windows show dates in their era (和暦) or in the Western
// calendar (西暦). The user's own choice, kept per user in QSettings: a
// settings file means the same days whoever opens it, so it holds no part
// of how they are shown. The pickers always show 西暦 (and take 和暦 typed).
class DateDisplay : public QObject {
    Q_OBJECT
public:
    static DateDisplay& Instance();

    bool EraDates() const { return eraDates_; }
    void SetEraDates(bool eraDates);
    // `western` writing dates as chosen.
    DateText Shown(const DateText& western) const { return eraDates_ ? western.WithEraDates() : western; }

    // The 表示 menu with the two choices, 西暦 and 和暦, inserted in `bar`
    // before `before` (or at its end).
    static QMenu* AddMenu(QMenuBar* bar, QMenu* before);

signals:
    void Changed();

private:
    DateDisplay();
    bool eraDates_ = false;
};
