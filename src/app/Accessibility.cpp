/*
 * Looks widgets up by object name in a fixed table and sets their accessible texts, then names
 * tool buttons by their tooltips. NameForScreenReaders does this at once for the top-level windows
 * that exist and installs an application-wide event filter that repeats it whenever a window is
 * shown. A widget renamed without its row in the table loses its texts without any error.
 */
#include "Accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

// A null description, as for ProgramIcon, leaves the widget's own description untouched.
struct AccessibleRow {
    const char* window;
    const char* control;
    const char16_t* name;
    const char16_t* description;
};

const AccessibleRow AccessibleRows[] = {
    {"Mainform", "DateTimePicker1", u"期間の開始日", u"数える期間の一方の端の日付。Alt+下矢印でカレンダーを開きます。"},
    {"Mainform", "DateTimePicker2", u"期間の終了日", u"数える期間のもう一方の端の日付。Alt+下矢印でカレンダーを開きます。"},
    {"Mainform", "Memo1", u"除外日の一覧", u"除外する曜日、祝日の扱いと個別除外日の設定内容"},
    {"kSetForm", "ListBox1", u"個別除外日の一覧", u"除外する日付。メニューキーで追加・修正・削除のメニューを開きます。"},
    {"DayInputForm", "DateTimePicker1", u"除外する日付", u"Alt+下矢印でカレンダーを開きます。"},
    {"AboutBox", "ProgramIcon", u"ゼンダリのアイコン", nullptr},
    {"DateAfterForm", "DateTimePicker1", u"開始日", u"Alt+下矢印でカレンダーを開きます。"},
    {"DateAfterForm", "DaysBox", u"日数", u"開始日から数える日数"},
    {"ClosureDialog", "FromMonth", u"期間の開始月", nullptr},
    {"ClosureDialog", "FromDay", u"期間の開始日", nullptr},
    {"ClosureDialog", "ToMonth", u"期間の終了月", nullptr},
    {"ClosureDialog", "ToDay", u"期間の終了日", nullptr},
    {"ClosureDialog", "FirstYear", u"最初の年", nullptr},
    {"ClosureDialog", "LastYear", u"最後の年", nullptr},
    {"BreakdownWindow", "DayTable", u"除外した日の内訳", u"前回の計算で除いた日と、その理由"},
};

void Name(QWidget* window)
{
    for (const AccessibleRow& row : AccessibleRows) {
        if (window->objectName() != QLatin1String(row.window)) continue;
        // The search goes through nested children too, so a control inside a panel is found; a row
        // whose control is absent is passed over.
        QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(row.control));
        if (!control) continue;
        // A picker's or a number box's inner editor carries the control's name too.
        QList<QWidget*> named{control};
        // Qt gives this object name to the line edit inside its spin boxes and date edits.
        if (QWidget* editor = control->findChild<QWidget*>(QStringLiteral("qt_spinbox_lineedit"))) named << editor;
        for (QWidget* widget : named) {
            widget->setAccessibleName(QString::fromUtf16(row.name));
            if (row.description) widget->setAccessibleDescription(QString::fromUtf16(row.description));
        }
    }
    // Icons only: the hint is the command's name.
    for (QToolBar* toolBar : window->findChildren<QToolBar*>())
        for (QToolButton* button : toolBar->findChildren<QToolButton*>())
            if (!button->toolTip().isEmpty()) button->setAccessibleName(button->toolTip());
}

// Names the controls of each window as it is shown.
class Namer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Child widgets get Show events as well; isWindow() limits the work to the windows that
        // the table's first column can name.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            Name(static_cast<QWidget*>(watched));
        // False lets the event go on to the window, which must still handle its own showing.
        return false;
    }
};

}  // namespace

void NameForScreenReaders()
{
    static Namer* namer = nullptr;
    // A second call adds no second filter and just names the present windows again. qApp must
    // exist by now, as it owns the filter.
    if (!namer) {
        namer = new Namer(qApp);
        qApp->installEventFilter(namer);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) Name(window);
}
