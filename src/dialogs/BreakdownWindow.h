#pragma once

#include "count/DayBreakdown.h"
#include "settings/DateText.h"
#include "widgets/RememberedFolders.h"
#include "widgets/UniformRowTable.h"

#include <QDialog>

#include <optional>

class BreakdownModel;
class QLabel;
class QPushButton;

// The breakdown as CSV lines: those of BreakdownLines, each day's row ending
// with the day in its era (和暦), whichever way the window shows dates.
QStringList BreakdownCsvLines(const DayBreakdown& breakdown, const DateText& dateText);

// The breakdown of the last count: the period, the result, one line per day
// taken out with its reason, and the totals. It follows each new count, not
// each change of the settings, as the result label does.
class BreakdownWindow : public QDialog {
    Q_OBJECT
public:
    BreakdownWindow(const DateText& dateText, QWidget* parent);

    // The count just made; shown now when the window is open, else when it opens.
    void SetCount(const CountRequest& request);
    const std::optional<DayBreakdown>& Breakdown() const { return breakdown_; }

    void CopyToClipboard();
    void SaveAsCsv();
    // iCalendar保存...: the period counted, after asking the title and the weekdays.
    void SaveAsIcs();
    void SaveAsIcs(const struct IcsExportChoice& choice);

    QLabel* PeriodLabel;
    QLabel* ResultLabel;
    QLabel* RulesLabel;
    UniformRowTable* DayTable;
    QLabel* TotalsLabel;
    QPushButton* CopyButton;
    QPushButton* SaveButton;
    QPushButton* IcsButton;
    QPushButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowBreakdown();
    void FitDateColumn();

    const DateText& dateText_;
    BreakdownModel* model_;
    std::optional<CountRequest> pending_;
    std::optional<DayBreakdown> breakdown_;
    ExclusionSettings counted_;  // the settings of the breakdown shown
    RememberedFolder csvFolder_;
    RememberedFolder icsFolder_;
};
