#include <QApplication>
#include <QLocale>

#include "app/gui/DiceGameApp.h"
#include "app/gui/GameTranslation.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The language of LC_ALL, LC_MESSAGES or LANG.
    const zamrit::GameTranslation translation(QLocale::system());
    zamrit::DiceGameApp game;
    game.InitInstance();
    return 0;
}
