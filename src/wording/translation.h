#pragma once

#include <QCoreApplication>
#include <QStringList>

//! Returns whether the interface speaks English for the user's preferred languages, most
//! preferred first as QLocale::uiLanguages() lists them. The first language the program has
//! decides: English ("en", "en-US", ...) or its Russian originals ("ru", ...); languages it
//! has no texts for are passed over, and with none of the two listed (the C or POSIX locale
//! among them) the Russian originals stay.
bool prefersEnglish(const QStringList &uiLanguages);

//! Loads the program's English translation, built into it; returns whether it was found.
bool loadEnglish(QTranslator &translator);

//! Installs on `app` the English translation when prefersEnglish() holds for the system's
//! languages; returns whether it did. rgfa-cli speaks by this rule alone.
bool installEnglishIfPreferred(QCoreApplication &app);

//! Installs on `app` the translators for the system's language: the English translation, or
//! for the Russian originals Qt's own Russian texts of its standard dialogs where installed.
void installTranslators(QCoreApplication &app);
