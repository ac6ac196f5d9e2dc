/*
 * Writes files for tests and reads their test data, which is found below KESTOVA_TEST_DATA_DIR.
 */
#include "support/test_files.h"

#include <QFile>

bool write_file(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // write() returns the count it took, or -1, so a partial write gives false too.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray test_data(const QString &path)
{
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing test data %s", qPrintable(path));
    return file.readAll();
}

QByteArray start_up_transcript(const QString &name)
{
    return test_data(QStringLiteral("startup/") + name);
}
