#include "app/saved_log.h"

#include <QCoreApplication>
#include <QDir>

QString default_log_file_name(const QDateTime &when)
{
    return QStringLiteral("kestova-log-%1.txt")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

QString saved_log_text(const SavedLogHeader &header, const QString &log, const QStringList &secrets)
{
    const QString esptool =
        //: In a saved log's header: no esptool was found.
        !header.esptool_path ? QCoreApplication::translate("SavedLog", "not found")
                             //: In a saved log's header: esptool's path and version.
                             : QCoreApplication::translate("SavedLog", "%1 (version %2)")
                                   .arg(QDir::toNativeSeparators(*header.esptool_path),
                                        //: In a saved log's header: esptool's version is not known.
                                        header.esptool_version.value_or(
                                            QCoreApplication::translate("SavedLog", "unknown")));
    //: A saved log's header; keep the line breaks.
    QString text = QCoreApplication::translate("SavedLog", "Kestova Utility %1\n"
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
            //: Stands in a saved log for a secret, such as a key, that was taken out.
            text.replace(secret, QCoreApplication::translate("SavedLog", "[hidden]"));
    }
    return text;
}
