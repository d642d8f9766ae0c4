// The floor for the first window's start (bench/WindowStartBench.py): a Qt
// Widgets main window with a menu, two date edits, a button and a label.
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the window, shows it and stays in the event loop until the window is closed. The menu
// entries other than Exit do nothing, and the button only sets a fixed text, so the start contains
// little beyond Qt's own work. The application object comes first because widgets need it, and is
// destroyed last.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."));
    file->addAction(QStringLiteral("&Save"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));

    auto* surface = new QWidget(&window);
    auto* column = new QVBoxLayout(surface);
    // Has no parent until addLayout below hands it to the column.
    auto* dates = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* date = new QDateEdit(QDate::currentDate(), surface);
        date->setCalendarPopup(true);
        dates->addWidget(date);
    }
    column->addLayout(dates);
    auto* label = new QLabel(QStringLiteral("Result:"), surface);
    auto* button = new QPushButton(QStringLiteral("Count"), surface);
    // With label as the context object, the connection ends when the label is destroyed, so the
    // captured pointer is not used afterwards.
    QObject::connect(button, &QPushButton::clicked, label, [label] { label->setText(QStringLiteral("Result: 0")); });
    column->addWidget(button);
    column->addWidget(label);
    column->addStretch();
    window.setCentralWidget(surface);
    window.resize(285, 422);
    window.show();
    return app.exec();
}
