/*
 * Points the stream's file descriptor at a temporary file, reads that file back on request, and
 * puts the original descriptor back at the end.
 */
#include "support/stdout_capture.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define fileno _fileno
#define close _close
#else
#include <unistd.h>
#endif

StdoutCapture::StdoutCapture(std::FILE *stream)
    : stream(stream)
    , capture_path(QDir::temp().filePath(QStringLiteral("stdout-") +
                                         QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
    // Text buffered before the capture has to go to the old target, not into the file.
    std::fflush(stream);
    saved_stream = dup(fileno(stream));
    if (std::FILE *file = std::fopen(QFile::encodeName(capture_path).constData(), "w")) {
        dup2(fileno(file), fileno(stream));
        std::fclose(file);
    }
}

StdoutCapture::~StdoutCapture()
{
    // Flushed while the descriptor still leads to the file, or the last text would reach the real
    // output.
    std::fflush(stream);
    dup2(saved_stream, fileno(stream));
    close(saved_stream);
    QFile::remove(capture_path);
}

QString StdoutCapture::text() const
{
    std::fflush(stream);
    QFile file(capture_path);
    // As text: on Windows the stream wrote each line end as CR LF.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}
