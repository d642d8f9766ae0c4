#pragma once

#include "files/OfficialHolidayList.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

// 祝日データの更新: reads the Cabinet Office's holiday list (syukujitsu.csv),
// shows how it differs from the holidays the program holds, and on 適用
// keeps a copy that is in force from then on; 内蔵データに戻す goes back to
// the program's own data.
class HolidayDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit HolidayDataDialog(QWidget* parent);

    // Adds 祝日データの更新... to `menu`, opening the dialog (made on first
    // use as a child of `owner`); `changed` runs after the data in force changed.
    static QAction* AddMenuItem(QMenu* menu, QWidget* owner, std::function<void()> changed = {});

    void OpenList();
    void ReadList(const QString& fileName);
    void Apply();
    void RevertToBuiltIn();

    QLabel* InForceLabel;
    QPushButton* OpenButton;
    QLabel* FileLabel;
    QTableWidget* DifferenceTable;
    QPushButton* ApplyButton;
    QPushButton* RevertButton;
    QPushButton* CloseButton;

signals:
    // The holiday data in force changed.
    void HolidayDataChanged();

private:
    void ShowInForce();

    std::optional<QByteArray> read_;  // the list read, until it is applied
};

// 「3行目：日付と名称ではありません」: why a file is no such list.
QString OfficialListProblemText(const OfficialListRead& list);
