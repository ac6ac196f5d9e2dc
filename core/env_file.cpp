/*
 * Reads NAME=value lines from a settings file and puts them into the process environment.
 * parse_env_file does the text work alone and passes over lines it cannot use; load_env_file reads
 * the file and applies the result in file order.
 */
#include "core/env_file.h"

#include "core/system_reason.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace {

bool is_valid_name(QStringView name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The value part of an assignment: a quoted value ends at its closing quote, an unquoted one
// at a " #" comment. An unclosed quote makes the whole line unusable.
std::optional<QString> parse_value(QString value)
{
    value = value.trimmed();
    if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) {
        // Looks for the same kind of quote that opened the value, so the other kind may stand
        // inside. For "a # b" in double quotes the closing quote is at 6, and the 5 characters
        // between are kept, # included.
        const qsizetype closing = value.indexOf(value.front(), 1);
        if (closing < 0)
            return std::nullopt;
        return value.mid(1, closing - 1);
    }
    // The space is required: abc#1 stays whole, while abc #1 becomes abc.
    const qsizetype comment = value.indexOf(QLatin1String(" #"));
    return comment < 0 ? value : value.left(comment).trimmed();
}

} // namespace

QList<EnvAssignment> parse_env_file(const QString &text)
{
    QList<EnvAssignment> assignments;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString &raw_line : lines) {
        QString line = raw_line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Covers both a line without an equals sign (-1) and one with nothing before it (0). As
        // the first sign splits the line, A=b=c gives A the value b=c.
        if (equals <= 0)
            continue;
        const QString name = line.left(equals).trimmed();
        if (!is_valid_name(name))
            continue;
        if (const std::optional<QString> value = parse_value(line.mid(equals + 1)))
            assignments.append({name, *value});
    }
    return assignments;
}

std::optional<QString> load_env_file(const QString &path)
{
    QFile file(path);
    // A file that does not exist is no error; only one that exists but cannot be opened gives a
    // reason.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return file.exists() ? std::optional(system_reason(file)) : std::nullopt;
    const QList<EnvAssignment> assignments = parse_env_file(QString::fromUtf8(file.readAll()));
    for (const auto &[name, value] : assignments) {
        const QByteArray key = name.toLocal8Bit();
        // What is already set wins, so of two lines with the same name the first one counts.
        if (!qEnvironmentVariableIsSet(key.constData()))
            qputenv(key.constData(), value.toUtf8());
    }
    return std::nullopt;
}
