#pragma once

#include "calendar/DateValue.h"

#include <QDate>
#include <QDateEdit>
#include <QList>

class DateText;
class QCalendarWidget;

// A date-only picker with a drop-down calendar whose value carries a fixed
// time of day: setting the date changes the day alone.
//
// Typing goes field by field in the order the picker shows them: a field
// that cannot take another digit hands over to the next, a separator right
// after such a hand-over is absorbed, and select-all then typing enters the
// whole date from its first field. A typed text that is no date leaves the
// date as it was before the typing. Tab goes on to the next control, as in
// any other field; the separators and the arrow keys move between fields.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    DatePicker(const QString& name, double timeOfDay, const DateText& dateText, QWidget* parent);

    TDateTime Value() const;
    DaySerial Day() const;
    void SetDay(DaySerial day);

    // Drops the calendar down, as the keyboard's Alt+Down and F4 do.
    void ShowCalendar();
    // The drop-down calendar, set up in Japanese on first use.
    QCalendarWidget* Calendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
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
    void StartTyping(int section);
    void NextSection();
    void ApplyTyping();
    void FinishTyping();
    void ShowTyping();
    int& TypedValue(Field field);
    int SectionAtCursor() const;

    double timeOfDay_;
    bool calendarReady_ = false;
    QList<Piece> pieces_;
    QList<Field> sections_;  // the fields in display order

    struct Typing {
        bool active = false;
        int section = 0;       // index into sections_
        QString digits;        // typed into the current section so far
        bool handedOver = false;  // the last digit filled its section
        bool yearShort = false;   // fewer than four year digits typed
        int year = 0, month = 0, day = 0;
        QDate before;          // the date when the typing began
    } typing_;
};
