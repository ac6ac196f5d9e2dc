#pragma once

#include <QFile>
#include <QString>

// The process's standard output and error without any buffering of ours: each call is one write,
// so the reading side gets a line or a progress update while it happens, and never half of one.
class Console {
public:
    Console();

    void out(const QString &text);
    void err(const QString &text);

private:
    QFile out_file;
    QFile err_file;
};
