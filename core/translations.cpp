#include "core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <functional>

namespace {

// "de-DE", "de_DE" and "de" all name German.
QString language_code(const QString &language_tag)
{
    return language_tag.section(QLatin1Char('-'), 0, 0)
        .section(QLatin1Char('_'), 0, 0)
        .trimmed()
        .toLower();
}

bool is_spoken(const QString &code)
{
    return code == QLatin1String("en") || TRANSLATED_LANGUAGES.contains(code);
}

// The locale whose number formats the program's texts use. English keeps the plain digits its
// texts have always shown.
QLocale number_locale(const QString &language)
{
    QLocale locale(language);
    if (language == QLatin1String("en"))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The translators installed by the last choice, which the next one replaces.
QList<QTranslator *> &installed_translators()
{
    static QList<QTranslator *> translators;
    return translators;
}

// A translator owned by the application, or none when `load` finds no file.
void install_translator(const std::function<bool(QTranslator &)> &load)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!load(*translator)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed_translators().append(translator);
}

void remove_translators()
{
    for (QTranslator *translator : std::as_const(installed_translators())) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed_translators().clear();
}

// Set at start, before any thread that writes a text exists; English until then, so that
// programs that never choose (the tests) keep English numbers whatever the machine's language.
QLocale &chosen_number_locale()
{
    static QLocale locale = number_locale(QStringLiteral("en"));
    return locale;
}

} // namespace

QString choose_language(const QString &requested, const QStringList &system_languages)
{
    if (!requested.isEmpty()) {
        const QString code = language_code(requested);
        return is_spoken(code) ? code : QStringLiteral("en");
    }
    for (const QString &language : system_languages) {
        const QString code = language_code(language);
        if (is_spoken(code))
            return code;
    }
    return QStringLiteral("en");
}

QString install_translations()
{
    const QString language =
        choose_language(qEnvironmentVariable("KESTOVA_LANGUAGE"), QLocale::system().uiLanguages());
    chosen_number_locale() = number_locale(language);
    QLocale::setDefault(chosen_number_locale());
    remove_translators();
    if (language == QLatin1String("en"))
        return language;

    // Embedded in the program by the build (see core/CMakeLists.txt).
    install_translator([&language](QTranslator &translator) {
        return translator.load(QStringLiteral(":/i18n/kestova_%1.qm").arg(language));
    });
    // Qt's own, from the system's Qt (Debian's qt6-translations-l10n); without them Qt's few
    // words stay English.
    install_translator([&language](QTranslator &translator) {
        return translator.load(QStringLiteral("qt_%1").arg(language),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    });
    return language;
}

namespace {

QString count_text_in(const QLocale &locale, qint64 count)
{
    QString text = locale.toString(count);
    // Qt 6.4 carries the Spanish rule of no separator in a four-digit number over to the first
    // group of longer ones ("1234.567"); from five digits on, every three digits are separated.
    const QString separator = locale.groupSeparator();
    if ((count > -10000 && count < 10000) || !text.contains(separator))
        return text;
    text.remove(separator);
    const qsizetype first_digit = count < 0 ? 1 : 0;
    for (qsizetype at = text.size() - 3; at > first_digit; at -= 3)
        text.insert(at, separator);
    return text;
}

} // namespace

QString count_text(qint64 count)
{
    return count_text_in(chosen_number_locale(), count);
}

QString grouped_count_text(qint64 count)
{
    QLocale locale = chosen_number_locale();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return count_text_in(locale, count);
}
