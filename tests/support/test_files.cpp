#include "support/test_files.h"

#include <QFile>

bool write_file(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray start_up_transcript(const QString &name)
{
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/startup/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing start-up transcript %s", qPrintable(name));
    return file.readAll();
}
