// The floor for the command line's start: a Qt Core program that makes its
// application object and writes one line.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::puts("0");
    return 0;
}
