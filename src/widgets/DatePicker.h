#pragma once

#include "calendar/DateValue.h"
#include "settings/DateText.h"

#include <QDate>
#include <QDateEdit>
#include <QList>

#include <variant>

class QCalendarWidget;

// A date-only picker with a drop-down calendar whose value carries a fixed
// time of day: setting the date changes the day alone.
//
// Typing goes field by field in the order the picker shows them: a field
// that cannot take another digit hands over to the next, a separator right
// after such a hand-over is absorbed, and select-all then typing enters the
// whole date from its first field. A typed text that is no date leaves the
// date as it was before the typing, and the picker shows that it refused
// it: red, with the reason as its tool tip and in the window's status bar.
// A year typed with one or two digits is the nearest such year to this
// year (50 years back to 49 on). Tab goes on to the next control, as in
// any other field; the separators and the arrow keys move between fields.
//
// A letter begins a date in an era instead (令和8年12月15日, R8/12/15,
// H21.2.1): it is typed as plain text and read when the picker is left or
// Enter is pressed; a day the era does not hold (H31/5/1) is refused.
//
// In the drop-down calendar, the arrow and page keys only move about; the
// date changes when a day is chosen, by a click or Enter, and Escape leaves
// it as it was.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    DatePicker(const QString& name, double timeOfDay, const DateText& dateText, QWidget* parent);

    TDateTime Value() const;
    DaySerial Day() const;
    void SetDay(DaySerial day);

    // The year meant by one or two typed digits: of the years ending in them,
    // the one nearest to `thisYear`, from 50 years before it to 49 after.
    static int NearestYear(int lastDigits, int thisYear);

    // Why the last typed date was refused; empty once the picker holds a
    // date the user chose.
    QString Refusal() const { return refusal_; }

    // The day that typed text means (a date as the picker shows it, or in an
    // era), or why it is none, in the words the picker shows.
    static std::variant<QDate, QString> ReadTypedText(const DateText& dateText, QStringView text);

    // Drops the calendar down, as the keyboard's Alt+Down and F4 do.
    void ShowCalendar();
    // The drop-down calendar, set up in Japanese on first use.
    QCalendarWidget* Calendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Field { Year, Month, Day };
    // One piece of the display format: a field, or the literal text between fields.
    struct Piece {
        bool isField = false;
        Field field = Field::Year;
        bool padded = false;
        QString literal;
    };

    void TypeDigit(int digit);
    void TypeSeparator();
    void TypeFreeText(const QString& text);
    void FinishFreeText();
    void StartTyping(int section);
    void NextSection();
    void ApplyTyping();
    void FinishTyping();
    void ShowTyping();
    // Past the last field the typing is done; else it shows.
    void ShowTypingOrFinish();
    int& TypedValue(Field field);
    int TypedYear() const;  // 0 when the digits typed are no year
    void Refuse(const QString& reason);
    void ClearRefusal();
    int SectionAtCursor() const;

    double timeOfDay_;
    DateText dateText_;
    bool calendarReady_ = false;
    QList<Piece> pieces_;
    QList<Field> sections_;  // the fields in display order

    struct Typing {
        bool active = false;
        int section = 0;       // index into sections_
        QString digits;        // typed into the current section so far
        bool handedOver = false;  // the last digit filled its section
        int yearDigits = 0;       // typed into the year, 0 when it was not typed
        int year = 0, month = 0, day = 0;
        QDate before;          // the date when the typing began
        bool free = false;     // a date in an era, typed as text
        QString text;          // that text so far
    } typing_;
    QString refusal_;
    QString description_;  // the screen readers' description while a refusal stands in for it
};
