/*
 * Finds the configuration file that would take effect for this run and lists the option names in
 * it. seen_config builds the candidate paths in order of precedence and passes each to
 * esptool_section until one has the wanted section. It only reads, and returns empty file and
 * options when no candidate fits.
 */
#include "fake_esptool/seen_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

// The option names of the file's [esptool] section; nothing when the file is missing or has no
// such section, which the real tool takes as no configuration file at all.
std::optional<QStringList> esptool_section(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<QStringList> options;
    bool inside = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other heading ends the section. A second [esptool] heading adds to the names
            // already collected.
            inside = line == QStringLiteral("[esptool]");
            if (inside && !options)
                options = QStringList();
            continue;
        }
        // Tests raw because line has lost its indentation: an indented line continues the previous
        // value and names no option. "timeout = 5" yields "timeout".
        if (inside && !raw.startsWith(' ') && !raw.startsWith('\t'))
            options->append(
                line.section(QRegularExpression(QStringLiteral("[=:]")), 0, 0).trimmed());
    }
    return options;
}

} // namespace

SeenConfig seen_config()
{
    SeenConfig seen{QDir::currentPath(), qEnvironmentVariable("ESPTOOL_CFGFILE"), {}, {}};
    QStringList candidates;
    if (!seen.variable.isEmpty())
        candidates.append(seen.variable);
    const QString home = QDir::homePath();
    for (const QString &folder :
         {seen.working_directory, home + QStringLiteral("/.config/esptool"), home}) {
        for (const char *name : {"esptool.cfg", "setup.cfg", "tox.ini"})
            candidates.append(QDir(folder).filePath(QLatin1String(name)));
    }
    for (const QString &candidate : candidates) {
        // A section without options gives an empty list, not nullopt, so it still ends the search.
        if (const std::optional<QStringList> options = esptool_section(candidate)) {
            seen.file = QFileInfo(candidate).canonicalFilePath();
            seen.options = *options;
            break;
        }
    }
    return seen;
}
