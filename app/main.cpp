#include "core/enums.h"
#include "core/logger.h"
#include "core/translator.h"
#include "resources/vekoresources.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vekoInitResources();

    Translator translator(Enums::languageCode(QLocale::system().language()));
    translator.setLanguages();
    logger log;

    QMainWindow window;
    window.setWindowTitle(Enums::programTitle());
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
