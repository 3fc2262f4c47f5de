/*
 * Picks translators by the system's language list and installs them on the application. Each is
 * made a child of the application, because installing does not take ownership; one that fails to
 * load is deleted at once.
 */
#include "translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

bool isLanguage(const QString &name, QLatin1String language) {
    if (!name.startsWith(language, Qt::CaseInsensitive))
        return false;
    // A bare code or one followed by a separator matches: "en" and "en_US" do, "eng" does not. The
    // size is tested first, so the index stays within the name.
    return name.size() == language.size() || name[language.size()] == u'-' ||
           name[language.size()] == u'_';
}

} // namespace

bool prefersEnglish(const QStringList &uiLanguages) {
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

bool installEnglishIfPreferred(QCoreApplication &app) {
    if (!prefersEnglish(QLocale::system().uiLanguages()))
        return false;
    auto *translator = new QTranslator(&app);
    if (loadEnglish(*translator) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

void installTranslators(QCoreApplication &app) {
    if (prefersEnglish(QLocale::system().uiLanguages())) {
        // The result is dropped: when the English texts fail to load, Qt's Russian ones are not
        // installed in their place.
        installEnglishIfPreferred(app);
        return;
    }
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
