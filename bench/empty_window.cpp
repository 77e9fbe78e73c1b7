// The baseline of the start-up measurement (bench/startup.sh): an empty Qt window, a
// QApplication and one QWidget at the program's window size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1400, 900);
    window.show();
    return app.exec();
}
