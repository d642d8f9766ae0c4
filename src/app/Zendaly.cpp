#include "Application.h"
#include "main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    Program program(DateText::System());
    Mainform->show();
    return app.exec();
}
