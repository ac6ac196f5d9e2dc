#include "cli/summary_table.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

QString result_text(SummaryRow::Result result)
{
    switch (result) {
    case SummaryRow::Result::Succeeded:
        return QStringLiteral("OK");
    case SummaryRow::Result::Failed:
        return QStringLiteral("FAILED");
    case SummaryRow::Result::Interrupted:
        return QStringLiteral("INTERRUPTED");
    }
    return {};
}

QString start_text(StartVerdict start)
{
    switch (start) {
    case StartVerdict::NotChecked:
        return QStringLiteral("not_checked");
    case StartVerdict::Started:
        return QStringLiteral("started");
    case StartVerdict::DoesNotStart:
        return QStringLiteral("does_not_start");
    case StartVerdict::DownloadMode:
        return QStringLiteral("download_mode");
    case StartVerdict::NotHeard:
        return QStringLiteral("not_heard");
    }
    return {};
}

QString start_label(StartVerdict start, const QString &heard_version)
{
    switch (start) {
    case StartVerdict::NotChecked:
        return QStringLiteral("-");
    case StartVerdict::Started:
        //: The summary's START column; %1 is the version the board named.
        return QCoreApplication::translate("SummaryTable", "started %1").arg(heard_version);
    case StartVerdict::DoesNotStart:
        //: The summary's START column.
        return QCoreApplication::translate("SummaryTable", "does not start");
    case StartVerdict::DownloadMode:
        //: The summary's START column: the chip waits in its download mode.
        return QCoreApplication::translate("SummaryTable", "download mode");
    case StartVerdict::NotHeard:
        //: The summary's START column: nothing of the start-up could be heard.
        return QCoreApplication::translate("SummaryTable", "not heard");
    }
    return {};
}

QString result_label(SummaryRow::Result result)
{
    switch (result) {
    case SummaryRow::Result::Succeeded:
        //: A board's result in the summary table, in capitals like the table's heading.
        return QCoreApplication::translate("SummaryTable", "OK");
    case SummaryRow::Result::Failed:
        //: A board's result in the summary table, in capitals like the table's heading.
        return QCoreApplication::translate("SummaryTable", "FAILED");
    case SummaryRow::Result::Interrupted:
        //: A board's result in the summary table: the user stopped the program.
        return QCoreApplication::translate("SummaryTable", "INTERRUPTED");
    }
    return {};
}

QString interrupted_message()
{
    //: "recover" is the command's name; keep it.
    return QCoreApplication::translate("SummaryTable",
                                       "Stopped before the end; the board may hold part of a "
                                       "release. Run recover on it again.");
}

QString interrupted_before_writing_message()
{
    return QCoreApplication::translate("SummaryTable",
                                       "Stopped during the download; nothing was written to the "
                                       "board.");
}

QStringList message_paragraphs(const QString &message)
{
    static const QRegularExpression blank_line(QStringLiteral("\\n[ \\t\\r]*\\n"));
    QStringList paragraphs;
    for (const QString &paragraph : message.split(blank_line)) {
        if (const QString line = paragraph.simplified(); !line.isEmpty())
            paragraphs.append(line);
    }
    return paragraphs;
}

QString summary_table(const QList<SummaryRow> &rows)
{
    //: The summary table's headings, in capitals.
    const QStringList heading{QCoreApplication::translate("SummaryTable", "PORT"),
                              //: The summary table's headings, in capitals.
                              QCoreApplication::translate("SummaryTable", "RESULT"),
                              //: The summary table's headings, in capitals: how the board started.
                              QCoreApplication::translate("SummaryTable", "START"),
                              //: The summary table's headings, in capitals.
                              QCoreApplication::translate("SummaryTable", "MESSAGE"),
                              //: The summary table's headings, in capitals: the time a board took.
                              QCoreApplication::translate("SummaryTable", "SECONDS"),
                              //: The summary table's headings, in capitals: the board's MAC
                              //: address.
                              QCoreApplication::translate("SummaryTable", "MAC")};
    QList<QStringList> lines{heading};
    // Per line of the table, the paragraphs of its message after the first.
    QList<QStringList> advice{{}};
    for (const SummaryRow &row : rows) {
        QStringList paragraphs = message_paragraphs(row.message);
        lines.append({row.port, result_label(row.result), start_label(row.start, row.heard_version),
                      paragraphs.value(0), QString::number(row.seconds, 'f', 1), row.mac});
        advice.append(paragraphs.mid(1));
    }
    QList<qsizetype> widths(heading.size(), 0);
    for (const QStringList &line : std::as_const(lines)) {
        for (qsizetype column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    }
    const qsizetype seconds_column = heading.size() - 2;
    const qsizetype message_column = seconds_column - 1;
    qsizetype message_indent = 0;
    for (qsizetype column = 0; column < message_column; ++column)
        message_indent += widths[column] + 2;
    QString table;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringList &line = lines[index];
        QString text;
        for (qsizetype column = 0; column < seconds_column; ++column)
            text += line[column].leftJustified(widths[column] + 2);
        // Seconds are aligned on the right, as numbers are.
        text += line[seconds_column].rightJustified(widths[seconds_column]);
        text += QStringLiteral("  ") + line.last();
        table += text.trimmed() + QLatin1Char('\n');
        for (const QString &paragraph : advice[index])
            table += QString(message_indent, QLatin1Char(' ')) + paragraph + QLatin1Char('\n');
    }
    return table;
}
