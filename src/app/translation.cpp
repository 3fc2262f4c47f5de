/*
 * Chooses the interface language at start: the system's ordered language list decides between the
 * English translation in the program's resources and Qt's own Russian texts, and a translator that
 * loads is installed.
 */
#include "translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The code must end the name or be followed by a separator: "en", "en-US" and "EN_gb" match "en",
// "eng" does not.
bool isLanguage(const QString &name, QLatin1String language) {
    if (!name.startsWith(language, Qt::CaseInsensitive))
        return false;
    return name.size() == language.size() || name[language.size()] == u'-' ||
           name[language.size()] == u'_';
}

} // namespace

bool prefersEnglish(const QStringList &uiLanguages) {
    // The first English or Russian entry decides: "de, ru, en" gives false, as does a list with
    // neither.
    for (const QString &name : uiLanguages) {
        if (isLanguage(name, QLatin1String("en")))
            return true;
        if (isLanguage(name, QLatin1String("ru")))
            return false;
    }
    return false;
}

bool loadEnglish(QTranslator &translator) {
    return translator.load(QStringLiteral(":/i18n/rgfa_en.qm"));
}

void installTranslators(QCoreApplication &app) {
    // Installing does not pass ownership, so the application is the parent; a translator that
    // failed to load is deleted at once.
    auto *translator = new QTranslator(&app);
    const bool loaded = prefersEnglish(QLocale::system().uiLanguages())
                            ? loadEnglish(*translator)
                            : translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                                               QStringLiteral("_"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
