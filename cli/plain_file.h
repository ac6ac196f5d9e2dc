#pragma once

#include <QFile>
#include <QString>

#include <optional>

// How a file the user names for the program's output is opened.
enum class PlainFileUse {
    // Emptied, for writing: a board's log.
    Replace,
    // Kept, for reading and for writing at its end, each write straight to the system: the
    // record.
    Append,
};

// Opens `file` as `use` says, made if missing, unless it is a link or anything but a plain
// file: a link planted in a shared folder would have the program write to whatever it points to,
// and a pipe or a device would take what is written anywhere. Nothing is changed in a file that
// is refused. Returns why it could not be opened, or nothing.
std::optional<QString> open_plain_file(QFile &file, PlainFileUse use);
