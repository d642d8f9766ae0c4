/*
 * Lets a date be typed field by field in digits, or as free text, on top of QDateEdit. The key
 * handler fills typing_, which holds the pending digits, the field values and the date from before
 * the typing. ApplyTyping passes the fields on to the picker's date while they make a valid one,
 * and ShowTyping writes the editor's text itself. A full last field, a click, loss of focus or
 * another key leads to FinishTyping, which settles the date and calls Refuse if the text made
 * none. A refusal must come after setDate, because dateChanged clears it.
 */
#include "DatePicker.h"

#include "AccessibleName.h"
#include "Today.h"
#include "settings/DateText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QStatusTipEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QToolTip>

namespace {

// The calendar's header in Japanese order, year before month: "2009年 2月".
void ShowYearFirst(QCalendarWidget* calendar)
{
    // These are the object names Qt gives the parts inside its calendar. If the buttons or a box
    // layout are not found, the header keeps Qt's order.
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QWidget* yearEdit = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit"));
    QWidget* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* layout = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr;
    if (!year || !month || !layout) return;
    for (QWidget* widget : {static_cast<QWidget*>(year), yearEdit}) {
        if (!widget) continue;
        layout->removeWidget(widget);
        // The place of the month is looked up after the removal, which may have shifted it.
        // Inserting the year button and then its editor before the month gives the order button,
        // editor, month.
        layout->insertWidget(layout->indexOf(month), widget);
    }
    const auto label = [calendar, year](int shownYear, int) { year->setText(QStringLiteral("%1年").arg(shownYear)); };
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, year, label);
    // Called once by hand, since the signal comes only when the page changes.
    label(calendar->yearShown(), calendar->monthShown());
}

// Names for screen readers of the calendar's parts that show no text.
void NameCalendarParts(QCalendarWidget* calendar)
{
    SetAccessibleName(calendar, QStringLiteral("カレンダー"));
    const std::pair<const char*, const char16_t*> parts[] = {
        {"qt_calendar_prevmonth", u"前の月"}, {"qt_calendar_nextmonth", u"次の月"}, {"qt_calendar_yearedit", u"年"}};
    for (const auto& [part, name] : parts)
        if (QWidget* widget = calendar->findChild<QWidget*>(QString::fromLatin1(part)))
            SetAccessibleName(widget, QString::fromUtf16(name));
}

}  // namespace

DatePicker::DatePicker(const QString& name, double timeOfDay, const DateText& dateText, QWidget* parent)
    : QDateEdit(parent), timeOfDay_(timeOfDay), dateText_(dateText)
{
    setObjectName(name);
    setCalendarPopup(true);
    setDisplayFormat(dateText.Format());
    setDateRange(ToQDate(MinDaySerial), ToQDate(MaxDaySerial));
    // The wheel turns a picker only once the user has chosen it.
    setFocusPolicy(Qt::StrongFocus);
    // Era names come from the input method.
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::ClearRefusal);

    // The format as fields and the literal text between them.
    const QString format = displayFormat();
    // For yyyy/MM/dd this yields five pieces (year, slash, month, slash, day) and three sections.
    // ShowTyping rebuilds the text from the pieces, while typing_.section counts in sections_, so
    // both must keep the order of the format.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if ((c == u'y' || c == u'M' || c == u'd') && run <= 4 && !(c == u'd' && run > 2) && !(c == u'M' && run > 2)) {
            const Field field = c == u'y' ? Field::Year : c == u'M' ? Field::Month : Field::Day;
            pieces_.append(Piece{true, field, run >= 2, QString()});
            sections_.append(field);
        } else if (c != u'\'') {
            // Neighbouring literal characters join in one piece; a field before them starts a new
            // one.
            if (pieces_.isEmpty() || pieces_.last().isField) pieces_.append(Piece{});
            pieces_.last().literal += QString(run, c);
        }
        i += run;
    }
}

QCalendarWidget* DatePicker::Calendar()
{
    // Made on first use: a window start-up need not pay for calendars nobody opens.
    QCalendarWidget* calendar = calendarWidget();
    // The set-up runs once, as a repeat would connect the year label again.
    if (calendarReady_) return calendar;
    calendarReady_ = true;
    // The program speaks Japanese: so does its calendar, weeks from Sunday.
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    ShowYearFirst(calendar);
    NameCalendarParts(calendar);
    // Moving about the calendar does not change the date; choosing a day does
    // (the drop-down's click and Enter stay connected).
    if (QObject* dropDown = calendar->parent())
        QObject::disconnect(calendar, QMetaMethod::fromSignal(&QCalendarWidget::selectionChanged), dropDown, QMetaMethod());
    return calendar;
}

TDateTime DatePicker::Value() const { return WithDay(timeOfDay_, Day()); }

DaySerial DatePicker::Day() const { return FromQDate(date()); }

void DatePicker::SetDay(DaySerial day)
{
    // Typing under way is dropped without being read, so a date set by the program wins over
    // half-typed digits.
    typing_.active = false;
    setDate(ToQDate(day));
    // Needed as well as the connection to dateChanged, which stays silent when the day is the one
    // already set.
    ClearRefusal();
}

int DatePicker::NearestYear(int lastDigits, int thisYear)
{
    // The result lies from 50 years before thisYear to 49 after it. With 2026 the range starts at
    // 1976, so 76 gives 1976 and 75 gives 2075. For 75 the difference is -1901 and its remainder
    // -1, since % keeps the sign; adding 100 makes it 99, and 1976 + 99 is 2075.
    const int first = thisYear - 50;
    return first + ((lastDigits - first) % 100 + 100) % 100;
}

int DatePicker::TypedYear() const
{
    // No typed digits means that the year of the starting date still stands. Three digits are no
    // year and give 0, which ApplyTyping takes as unusable.
    switch (typing_.yearDigits) {
    case 0:
    case 4: return typing_.year;
    case 1:
    case 2: return NearestYear(typing_.year, DecodeDate(Today()).year);
    default: return 0;
    }
}

void DatePicker::Refuse(const QString& reason)
{
    // Saved only at the first of several refusals in a row; later the description already holds a
    // reason, and ClearRefusal would bring that back instead of the picker's own text.
    if (refusal_.isEmpty()) description_ = accessibleDescription();
    refusal_ = reason;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
    palette.setColor(QPalette::Text, QColor(0xb0, 0x00, 0x00));
    palette.setColor(QPalette::Window, QColor(0xd0, 0x00, 0x00));  // the frame, in the styles that draw it so
    setPalette(palette);
    setToolTip(reason);
    setAccessibleDescription(reason);
    // The main window's status bar, where there is one; the tool tip elsewhere.
    QStatusTipEvent tip(reason);
    QCoreApplication::sendEvent(this, &tip);
    if (isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
}

void DatePicker::ClearRefusal()
{
    if (refusal_.isEmpty()) return;
    refusal_.clear();
    // An empty palette takes back the colours set by Refuse, so the picker follows its parent and
    // the application again.
    setPalette(QPalette());
    setToolTip(QString());
    setAccessibleDescription(description_);
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(this, &tip);
    QToolTip::hideText();
}

void DatePicker::ShowCalendar()
{
    // Settles the typed date first, so that the calendar opens on it.
    FinishTyping();
    // The drop-down opens on a press on its arrow; there is no other way in.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    // Where the style reports no arrow, the press goes 4 pixels inside the right edge at half
    // height.
    const QPointF at = arrow.isValid() ? QPointF(arrow.center()) : QPointF(width() - 4, height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent as an ordinary event, the press passes the event filters on the picker and then
    // mousePressEvent, which prepares the calendar.
    QCoreApplication::sendEvent(this, &press);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_F4 || (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up))) {
        ShowCalendar();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Typing ends before the selection is made, as finishing rewrites the text. A digit typed
        // next finds the whole text selected and starts at the first field.
        FinishTyping();
        lineEdit()->selectAll();
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing_.active && typing_.free) {
        switch (event->key()) {
        // Adding an empty string just shows the shortened text. With nothing left the free typing
        // goes on, and finishing it then restores the earlier date.
        case Qt::Key_Backspace: typing_.text.chop(1); TypeFreeText(QString()); return;
        case Qt::Key_Escape: {
            // Copied out first, because the reset on the next line wipes it.
            const QDate before = typing_.before;
            typing_ = Typing{};
            setDate(before);
            setDate(date());  // shows it
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FinishTyping();
            // The spin box would read its text again and so clear the refusal.
            if (!refusal_.isEmpty()) return;
            break;
        default:
            if (plain && !text.isEmpty() && text[0].isPrint()) {
                TypeFreeText(text);
                return;
            }
            // Any other key, such as an arrow, first settles the text, so that QDateEdit acts on a
            // real date.
            FinishTyping();
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (text.size() == 1 && plain) {
        const QChar c = text[0];
        // A letter starts free text, as the R of R8/12/15 does, while a digit goes to the field at
        // hand.
        if (c.isLetter() && !c.isDigit()) {
            TypeFreeText(text);
            return;
        }
        if (c.isDigit()) {
            TypeDigit(c.digitValue());
            return;
        }
        if (c.isPrint()) {
            // Any punctuation or space parts the fields.
            TypeSeparator();
            return;
        }
    }
    if (typing_.active && event->key() == Qt::Key_Backspace) {
        typing_.digits.chop(1);
        // The field is being edited again, so the next separator must leave it and not be
        // swallowed.
        typing_.handedOver = false;
        if (typing_.digits.isEmpty()) {
            ShowTyping();
            return;
        }
        int& value = TypedValue(sections_[typing_.section]);
        value = typing_.digits.toInt();
        if (sections_[typing_.section] == Field::Year) typing_.yearDigits = int(typing_.digits.size());
        ApplyTyping();
        ShowTyping();
        return;
    }
    if (typing_.active && event->key() == Qt::Key_Escape) {
        const QDate before = typing_.before;
        typing_.active = false;
        setDate(before);
        setDate(date());  // shows it
        return;
    }
    FinishTyping();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    // Must come before the base class, which would otherwise deal with the half-typed text in its
    // own way.
    FinishTyping();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    FinishTyping();
    // Prepared before the base class sees the press, so the drop-down appears with its locale,
    // header and connections already set.
    Calendar();  // the press may drop it down
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();  // scrolls whatever lies under the picker instead
        return;
    }
    FinishTyping();
    QDateEdit::wheelEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    FinishTyping();
    // Calls QWidget's version on purpose: QDateEdit's would move from section to section, whereas
    // here Tab leaves the picker at once.
    return QWidget::focusNextPrevChild(next);
}

int DatePicker::SectionAtCursor() const
{
    Field field;
    switch (currentSection()) {
    case QDateTimeEdit::YearSection: field = Field::Year; break;
    case QDateTimeEdit::MonthSection: field = Field::Month; break;
    case QDateTimeEdit::DaySection: field = Field::Day; break;
    // With no section at the cursor, typing starts at the first field.
    default: return 0;
    }
    return int(sections_.indexOf(field));
}

int& DatePicker::TypedValue(Field field)
{
    switch (field) {
    case Field::Year: return typing_.year;
    case Field::Month: return typing_.month;
    case Field::Day: break;
    }
    return typing_.day;
}

void DatePicker::StartTyping(int section)
{
    const QDate now = date();
    // The fields start from the current date, so typing only a day keeps its month and year. The
    // same date is kept as the one to return to on Escape or a refusal.
    typing_ = Typing{true, section, QString(), false, 0, now.year(), now.month(), now.day(), now, false, QString()};
    ClearRefusal();
}

void DatePicker::TypeDigit(int digit)
{
    const QLineEdit* edit = lineEdit();
    // With the whole text selected a digit starts over at the first field, even in the middle of
    // typing. Otherwise it joins the typing under way or starts at the field under the cursor.
    if (edit->hasSelectedText() && edit->selectedText().size() == edit->text().size())
        StartTyping(0);
    else if (!typing_.active)
        StartTyping(SectionAtCursor());
    if (typing_.section >= sections_.size()) return;

    typing_.handedOver = false;
    typing_.digits += QString::number(digit);
    const Field field = sections_[typing_.section];
    const int value = typing_.digits.toInt();
    TypedValue(field) = value;
    if (field == Field::Year) typing_.yearDigits = int(typing_.digits.size());
    // A field is full when one more digit could only make it impossible.
    const bool full = field == Field::Year    ? typing_.digits.size() >= 4
                      : field == Field::Month ? typing_.digits.size() >= 2 || value * 10 > 12
                                              : typing_.digits.size() >= 2 || value * 10 > 31;
    // A month starting with 1 waits, as 10 is within 12, but 2 is full at once, as 20 is not.
    // Likewise a day of 3 waits (30) and 4 does not (40). A year waits for four digits, so a
    // shorter one needs a separator.
    if (full) {
        NextSection();
        // Remembers that the field was left without a separator. In 2026/12 the year moves on at
        // the 6, and the slash after it must not skip the month.
        typing_.handedOver = true;
    }
    ApplyTyping();
    ShowTypingOrFinish();
}

void DatePicker::TypeSeparator()
{
    if (!typing_.active) {
        // Outside typing a separator steps to the next field, as the picker always did.
        StartTyping(SectionAtCursor());
    } else if (typing_.handedOver) {
        typing_.handedOver = false;
        return;
    }
    // Reached when the field was still open, as in 1/5, where the slash ends the month because 1
    // alone might have become 10, 11 or 12.
    NextSection();
    ShowTypingOrFinish();
}

void DatePicker::ShowTypingOrFinish()
{
    // Passing the last field ends the typing by itself, with no Enter needed.
    if (typing_.section >= sections_.size())
        FinishTyping();
    else
        ShowTyping();
}

void DatePicker::NextSection()
{
    ++typing_.section;
    // Only the pending digits go; the value of the field left behind stays in typing_.
    typing_.digits.clear();
}

void DatePicker::ApplyTyping()
{
    // The date follows the typing while the typed fields make a date, so that
    // a count run straight from the toolbar sees what the picker shows; else
    // it stays on the date from before the typing.
    const int year = TypedYear();
    const QDate typed(year, typing_.month, typing_.day);
    const bool usable = year != 0 && typed.isValid() && typed >= minimumDate() && typed <= maximumDate();
    // Starting from 31 January, a month typed as 2 makes 31 February, so the date stays at 31
    // January until a day such as 5 makes it usable.
    const QDate target = usable ? typed : typing_.before;
    if (target != date()) {
        // setDate emits dateChanged, and a slot that answers with SetDay would switch the typing
        // off; the copy puts the state back.
        const Typing kept = typing_;
        setDate(target);
        typing_ = kept;
    }
}

void DatePicker::FinishTyping()
{
    if (!typing_.active) return;
    if (typing_.free) {
        FinishFreeText();
        return;
    }
    // Gives the date its final value before the text is redrawn from it.
    ApplyTyping();
    const int last = int(sections_.size()) - 1;
    typing_.active = false;
    // Shows the date as it is: the one typed, or the one kept when the text was no date.
    setDate(date());
    // After the last field the section is one past the end and is pulled back to the last one; the
    // lower bound covers a format without fields.
    setCurrentSectionIndex(std::max(0, std::min(typing_.section, last)));

    // The typed values are still in typing_, as only its active flag was cleared; they are checked
    // again to choose the message.
    const int year = TypedYear();
    const QDate typed(year, typing_.month, typing_.day);
    // Tested first, because TypedYear gives 0 for three digits and the next test would then report
    // a date out of range.
    if (typing_.yearDigits == 3)
        Refuse(QStringLiteral("年は4けたで入力して下さい（2けたなら今年に近い年になります）。元の日付のままです。"));
    else if (year < 1 || (typed.isValid() && (typed < minimumDate() || typed > maximumDate())))
        Refuse(QStringLiteral("0001/01/01から9999/12/31までの日付を入力して下さい。元の日付のままです。"));
    else if (!typed.isValid())
        Refuse(QStringLiteral("%1年%2月%3日という日付はありません。元の日付のままです。").arg(year).arg(typing_.month).arg(typing_.day));
}

bool DatePicker::event(QEvent* event)
{
    // The spin box hands the input method's text to its line edit itself.
    if (event->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    return QDateEdit::event(event);
}

void DatePicker::inputMethodEvent(QInputMethodEvent* event)
{
    // Era names come through the input method (令和); what it commits joins
    // the typed text, what it is still composing stays in its own window.
    if (!event->commitString().isEmpty()) TypeFreeText(event->commitString());
    event->accept();
}

void DatePicker::TypeFreeText(const QString& text)
{
    if (!typing_.active || !typing_.free) {
        StartTyping(0);
        typing_.free = true;
    }
    typing_.text += text;
    QLineEdit* edit = lineEdit();
    // Without the blocker the spin box would hear of the change and try to read the unfinished
    // text as a date.
    const QSignalBlocker blocker(edit);
    edit->setText(typing_.text);
    edit->setCursorPosition(int(typing_.text.size()));
}

void DatePicker::FinishFreeText()
{
    const Typing typed = typing_;
    // Cleared before any setDate, so that a call back into FinishTyping from a slot finds no
    // typing and does not read the text twice.
    typing_ = Typing{};
    // Blank text counts as giving up, not as a mistake: the earlier date returns without a
    // refusal.
    if (typed.text.trimmed().isEmpty()) {
        setDate(typed.before);
        setDate(date());  // shows it
        return;
    }
    const auto read = ReadTypedText(dateText_, typed.text);
    if (const QDate* date = std::get_if<QDate>(&read)) {
        setDate(*date);
        setDate(*date);  // shows it, though the date did not change
        return;
    }
    setDate(typed.before);
    setDate(typed.before);
    Refuse(std::get<QString>(read));
}

// Gives either the date or the message to refuse it with, and touches no picker, so the caller
// decides what to show.
std::variant<QDate, QString> DatePicker::ReadTypedText(const DateText& dateText, QStringView text)
{
    const QString shown = text.trimmed().toString();
    const auto read = dateText.ReadTyped(shown);
    if (const TDateTime* value = std::get_if<TDateTime>(&read)) {
        const DaySerial day = DayOf(*value);
        // ReadTyped may give a day beyond the picker's limits, so the range is checked before the
        // conversion.
        if (day >= MinDaySerial && day <= MaxDaySerial) return ToQDate(day);
        return QStringLiteral("0001/01/01から9999/12/31までの日付を入力して下さい。元の日付のままです。");
    }
    switch (std::get<DateText::TypedProblem>(read)) {
    case DateText::TypedProblem::ImpossibleDate:
        return QStringLiteral("「%1」という日付はありません。元の日付のままです。").arg(shown);
    case DateText::TypedProblem::OutsideEra:
        return QStringLiteral("「%1」はその元号の期間にない日付です（元号が替わった後か、始まる前です）。元の日付のままです。").arg(shown);
    case DateText::TypedProblem::BeforeEraDates:
        return QStringLiteral("「%1」: 和暦の日付は明治6年（1873年）からです。それより前は西暦で入力して下さい。元の日付のままです。").arg(shown);
    case DateText::TypedProblem::NotDate: break;
    }
    return QStringLiteral("「%1」は日付として読めません（2026/12/15、令和8年12月15日、R8/12/15 のように入力して下さい）。元の日付のままです。").arg(shown);
}

void DatePicker::ShowTyping()
{
    QString text;
    int selectionStart = -1, selectionLength = 0;
    int section = 0;
    for (const Piece& piece : pieces_) {
        if (!piece.isField) {
            text += piece.literal;
            continue;
        }
        const bool current = section == typing_.section;
        // A finished year shows in full: 26 typed in 2026 turns into 2026 once the field is left.
        // Three digits have no such reading and are shown padded, 202 as 0202.
        const int value = TypedValue(piece.field);
        QString shown;
        if (current && !typing_.digits.isEmpty())
            shown = typing_.digits;
        else if (piece.field == Field::Year)
            shown = QStringLiteral("%1").arg(TypedYear() ? TypedYear() : value, 4, 10, QLatin1Char('0'));
        else
            shown = piece.padded ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
        if (current) {
            selectionStart = int(text.size());
            // A field still without digits is selected whole, otherwise the cursor stands behind
            // them. From 15 March 2026, typing 2026 shows 2026/03/15 with 03 selected; a 1 then
            // gives 2026/1/15 with the cursor after the 1.
            selectionLength = typing_.digits.isEmpty() ? int(shown.size()) : 0;
            if (selectionLength == 0) selectionStart += int(shown.size());
        }
        text += shown;
        ++section;
    }
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    edit->setText(text);
    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else if (selectionStart >= 0)
        edit->setCursorPosition(selectionStart);
}
