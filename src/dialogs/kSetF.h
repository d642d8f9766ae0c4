#pragma once

#include "settings/DateText.h"
#include "settings/SettingsDocument.h"

#include <QDialog>

#include <functional>
#include <utility>

class ClosureDialog;
class ListBox;
class QMenu;
class QPushButton;
class TDayInputForm;

// The excluded-date list dialog: one line per date, and the commands that
// add, modify, delete and clear out past dates.
class TkSetForm : public QDialog {
    Q_OBJECT
public:
    // The list follows every change of `document`'s dates while shown.
    TkSetForm(SettingsDocument& document, const DateText& dateText, QWidget* parent);
    void SetDayInputForm(TDayInputForm* form);
    // The first and last year of the period in the main window, where the
    // closure dialog starts.
    void SetPeriodYears(std::function<std::pair<int, int>()> periodYears) { periodYears_ = std::move(periodYears); }
    void RefreshList();
    void AddDate();
    void EditDate();
    void DeleteDate();
    void Button4Click();
    void AddClosure();

    ListBox* ListBox1;
    QPushButton* Button1;
    QPushButton* Button5;
    QPushButton* Button2;
    QPushButton* Button4;
    QPushButton* Button3;
    QPushButton* Button6;
    QPushButton* Button7;  // iCalendarインポート...
    ClosureDialog* ClosureForm;
    QMenu* PopupMenu1;

signals:
    // A date list (.csv, .txt) dropped on the dialog, for the import.
    void DateListDropped(const QString& fileName);
    // A calendar file (.ics, .ical, .ifb) dropped on the dialog, for the calendar import.
    void CalendarFileDropped(const QString& fileName);
    // The import of a calendar file into the list, asked from the dialog.
    void IcsImportRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The selected entry's position (1..ExcludedCount), or 0.
    int SelectedPosition() const;
    // The same, with `warning` shown when there is none.
    int SelectedPositionOrWarn(const QString& warning);
    // Refills the shown list after a change of the dates, keeping the line
    // selected where it was, so that no command acts on a stale line.
    void FollowDates();

    SettingsDocument& document_;
    const DateText& dateText_;
    TDayInputForm* dayInputForm_ = nullptr;
    std::function<std::pair<int, int>()> periodYears_;
};
