#include "app/saved_log.h"

QString default_log_file_name(const QDateTime &when)
{
    return QStringLiteral("kestova-log-%1.txt")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

QString saved_log_text(const SavedLogHeader &header, const QString &log, const QStringList &secrets)
{
    const QString esptool =
        !header.esptool_path ? QStringLiteral("not found")
                             : QStringLiteral("%1 (version %2)")
                                   .arg(*header.esptool_path,
                                        header.esptool_version.value_or(QStringLiteral("unknown")));
    QString text = QStringLiteral("Kestova Utility %1\n"
                                  "Saved: %2\n"
                                  "System: %3\n"
                                  "esptool: %4\n")
                       .arg(header.program_version,
                            header.saved_at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t")),
                            header.system, esptool);
    text += QString(40, QLatin1Char('-')) + QLatin1Char('\n') + log;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("[hidden]"));
    }
    return text;
}
