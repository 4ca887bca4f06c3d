#include "core/logger.h"
#include "core/translator.h"
#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vekoInitResources();

    Translator translator(QStringLiteral("en"));
    translator.setLanguages();
    usefulFunctions functions;
    logger log;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VekoBase 6.0.7"));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
