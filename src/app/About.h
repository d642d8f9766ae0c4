#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's name, version and copyright.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);

    // Shows the box modeless with the focus on OK, or brings it to the front.
    void ShowInFront();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* HolidayData;  // which holiday data is in force
    QPushButton* OKButton;

private:
    void FormCreate();
};
