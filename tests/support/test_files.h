#pragma once

#include <QByteArray>
#include <QString>

// Writes `content` to a new or emptied file; false when it could not be written whole.
bool write_file(const QString &path, const QByteArray &content);
