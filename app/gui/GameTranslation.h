#pragma once

#include <memory>
#include <string_view>

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace zamrit {

// The game's texts in the user's language, while the object lives: the game's own translation
// (built into the program) and Qt's for its standard dialogs, where the system has them. The C
// locale and English load nothing, so every text stays the English source text.
class GameTranslation {
public:
    // The one context of the game's texts in the translation files.
    static constexpr const char* kContext = "zamrit";

    explicit GameTranslation(const QLocale& locale);
    // Each translator takes itself out of the application as it goes.
    ~GameTranslation() = default;
    GameTranslation(const GameTranslation&) = delete;
    GameTranslation& operator=(const GameTranslation&) = delete;

    // Whether the game's own texts are translated.
    bool Loaded() const { return game_ != nullptr; }

    // A text of the game (a marked constant) in the installed language, or as it is.
    static QString Text(std::string_view text);

private:
    static std::unique_ptr<QTranslator> Install(const QLocale& locale, const QString& name, const QString& folder);

    std::unique_ptr<QTranslator> game_;
    std::unique_ptr<QTranslator> qt_;
};

}  // namespace zamrit
