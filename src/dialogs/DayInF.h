#pragma once

#include "settings/DateText.h"
#include "settings/ExclusionSettings.h"

#include <QDialog>

class DatePicker;
class QLabel;
class QPushButton;
class TkSetForm;

// The date entry dialog: stores one date into the excluded dates, either as
// a new entry or in place of the entry selected in the list dialog. Its
// caption tells which.
class TDayInputForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString AddCaption = QStringLiteral("日付－追加");
    static inline const QString ModifyCaption = QStringLiteral("日付－修正");

    TDayInputForm(ExclusionSettings& settings, const DateText& dateText, QWidget* parent);
    void SetListForm(TkSetForm* form) { listForm_ = form; }

    void Preset(const QString& caption, const QString& prompt, DaySerial day);
    void Button1Click();

    QLabel* Label1;
    DatePicker* DateTimePicker1;
    QPushButton* Button1;
    QPushButton* Button2;

signals:
    void SettingsChanged();

private:
    bool IsModifying() const { return windowTitle() == ModifyCaption; }

    ExclusionSettings& settings_;
    const DateText& dateText_;
    TkSetForm* listForm_ = nullptr;
};
