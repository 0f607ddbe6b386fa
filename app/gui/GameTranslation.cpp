#include "app/gui/GameTranslation.h"

#include <string>

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zamrit {

GameTranslation::GameTranslation(const QLocale& locale)
    : game_(Install(locale, QStringLiteral("zamrit-dice-game"), QStringLiteral(":/i18n"))) {
    // Qt's own texts follow only when the game speaks the language too.
    if (game_ != nullptr) {
        qt_ = Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

std::unique_ptr<QTranslator> GameTranslation::Install(const QLocale& locale, const QString& name,
                                                      const QString& folder) {
    // English is the source language: a translation file for it is never looked for.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) return nullptr;
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

QString GameTranslation::Text(std::string_view text) {
    return QCoreApplication::translate(kContext, std::string(text).c_str());
}

}  // namespace zamrit
