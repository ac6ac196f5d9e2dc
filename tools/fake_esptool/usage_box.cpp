/*
 * Lays out a UsageError as the text main sends to standard error: optional usage lines, then the
 * message in a frame. wrapped breaks the message to the inner width and padded fills each row,
 * which keeps the right edge straight.
 */
#include "fake_esptool/usage_box.h"

#include <QStringList>

namespace {

constexpr qsizetype kWidth = 80;
constexpr qsizetype kInner = kWidth - 4; // "│ " and " │"

// Text longer than the width comes back unchanged, not cut.
QString padded(const QString &text, qsizetype width)
{
    return text + QString(std::max<qsizetype>(0, width - text.size()), QLatin1Char(' '));
}

// Greedy wrapping on spaces; a word longer than a line is cut, as the real tool does.
QStringList wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() <= width) {
            line += QLatin1Char(' ') + word;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        // The width must be above zero or this would not end. A word of 160 characters at width 76
        // gives two full lines, and the remaining 8 start a line that later words can join.
        while (word.size() > width) {
            lines.append(word.left(width));
            word = word.mid(width);
        }
        line = word;
    }
    // Empty text still yields one empty line, so the box always has a row.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QString usage_box(const UsageError &error)
{
    const QString blank(kWidth, QLatin1Char(' '));
    const QString rule = QStringLiteral("─");
    QString text;
    // subject brings its own leading space, so the top level leaves no double space.
    if (error.show_usage) {
        const QString subject =
            error.command_name.isEmpty() ? QString() : QLatin1Char(' ') + error.command_name;
        QString usage = QStringLiteral("Usage: python -m esptool") + subject;
        if (error.command_name.isEmpty())
            usage += QStringLiteral(" [OPTIONS] COMMAND [ARGS]...");
        else
            usage += QStringLiteral(" [OPTIONS]");
        if (error.command_name == click_name(Command::WriteFlash))
            usage += QStringLiteral(" <address> <filename>...");
        text += blank + QLatin1Char('\n');
        text += padded(QLatin1Char(' ') + usage, kWidth) + QLatin1Char('\n');
        text += blank + QLatin1Char('\n');
        text +=
            padded(QStringLiteral(" Try 'python -m esptool%1 -h' for help.").arg(subject), kWidth) +
            QLatin1Char('\n');
    }
    const QString title = QStringLiteral("╭─ Error ");
    // The title takes 9 columns and the corner 1, leaving 70 for the rule.
    text += title + rule.repeated(kWidth - title.size() - 1) + QStringLiteral("╮\n");
    for (const QString &line : wrapped(error.message, kInner))
        text += QStringLiteral("│ ") + padded(line, kInner) + QStringLiteral(" │\n");
    text += QStringLiteral("╰") + rule.repeated(kWidth - 2) + QStringLiteral("╯\n");
    text += blank + QLatin1Char('\n');
    return text;
}
