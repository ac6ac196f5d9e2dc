#pragma once

#include <QString>
#include <QStringList>

// The program's texts are written in English; these are the languages it also speaks, each
// with translations/kestova_<code>.ts.
inline const QStringList TRANSLATED_LANGUAGES{QStringLiteral("de"), QStringLiteral("es")};

// The language to speak, "en" or one of TRANSLATED_LANGUAGES. `requested` is KESTOVA_LANGUAGE:
// when set it decides alone, and anything but a language the program speaks means English.
// Otherwise the first of the system's languages (in the form QLocale::uiLanguages() gives,
// "de-DE", "es", "en-US") that the program speaks; English when none is.
QString choose_language(const QString &requested, const QStringList &system_languages);

// Installs on the running application the program's translations for the chosen language and
// Qt's own (its standard dialogs' buttons, its error texts) where the system has them, and makes
// that language's number formats the default. Both front ends call this once the application
// object exists and before they write a word; a later call replaces what an earlier one
// installed. Returns the language chosen.
QString install_translations();

// A count in the number format of the language chosen ("1,234,567" is written "1234567" in
// English as it always was, "1.234.567" in German).
QString count_text(qint64 count);

// A count with its digits grouped in every language, English included ("20,480"), for the texts
// that have always grouped them.
QString grouped_count_text(qint64 count);
