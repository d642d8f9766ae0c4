#pragma once

#include "print/YearCalendarPage.h"
#include "settings/SettingsDocument.h"
#include "widgets/RememberedFolders.h"

#include <QDialog>

#include <array>

class MonthGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class TDayInputForm;

// The settings as a company calendar: twelve months from a chosen month,
// each day marked by what the count does with it, the totals of each month
// and of the year, to print or to save as a PDF. It follows the settings as
// they change; double-clicking a day adds it to the list of dates or takes
// it out, through the date entry dialog.
class YearCalendarWindow : public QDialog {
    Q_OBJECT
public:
    // Follows every change of `document`'s settings and of the holiday data.
    YearCalendarWindow(const SettingsDocument& document, TDayInputForm& entry, QWidget* parent);

    // Shows the year (and the start month's twelve months) holding `day`'s year.
    void ShowYear(int year);
    // The settings changed: drawn anew now when shown, else when shown next.
    void SettingsChanged();

    const YearSheet& Sheet() const { return sheet_; }
    MonthGrid* Grid(int i) const { return grids_[std::size_t(i)]; }
    void ToggleDay(DaySerial day);
    // Moves the keyboard to `day` in the month that shows it.
    void FocusDay(DaySerial day);
    void Print();
    void SaveAsPdf();
    // iCalendar保存...: the twelve months shown, after asking the title and the weekdays.
    void SaveAsIcs();
    void SaveAsIcs(const struct IcsExportChoice& choice);
    // A4 landscape and the title as the document's name: the print dialog's start.
    void SetUpPrinter(QPrinter& printer) const;
    // Paints the year on a printer set up by the caller, one page.
    void PrintOn(QPrinter& printer) const;

    QSpinBox* YearBox;
    QComboBox* StartMonthBox;
    QCheckBox* MondayFirstBox;
    QLineEdit* TitleEdit;
    QLabel* TotalsLabel;
    QLabel* ReasonsLabel;
    QPushButton* PrintButton;
    QPushButton* PdfButton;
    QPushButton* IcsButton;
    QPushButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Redraw();
    void Remember() const;
    QString Title() const;

    const ExclusionSettings& settings_;
    TDayInputForm& entry_;
    std::array<MonthGrid*, 12> grids_{};
    std::array<QLabel*, 12> monthTotals_{};
    YearSheet sheet_;
    bool stale_ = true;
    bool placed_ = false;
    RememberedFolder pdfFolder_;
    RememberedFolder icsFolder_;
};
