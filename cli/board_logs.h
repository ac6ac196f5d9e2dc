#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// The file name a port's log gets: the device name without "/dev/", every character that is not
// a letter, digit, "-", "_" or "." replaced by "_", so that no port name can reach outside the
// folder or hide the file; then ".log". A name Windows keeps for a device (COM5, NUL, ...) gets
// "-board" first, as Windows before 11 opens the device for "COM5.log" in any folder.
// "/dev/ttyACM0" -> "ttyACM0.log", "COM5" -> "COM5-board.log".
QString log_file_name(const QString &port);

// Each board's full tool output, in a file per port in a folder the user names, or nowhere.
class BoardLogs {
public:
    // Makes `folder` if needed and checks that files can be written there, without touching
    // the logs already in it. Throws UserFacingError when they cannot.
    static void check_folder(const QString &folder);

    // Makes `folder` if needed and starts a file per port there, replacing an older one. An empty
    // folder logs nothing. A file is never opened through a link, nor anything but a plain file.
    // Throws UserFacingError when a file cannot be written.
    void open(const QString &folder, const QStringList &ports);

    // Adds `text` to the port's log, on disk at once: an interrupted run leaves complete logs.
    void write(const QString &port, const QString &text);
    void write_all(const QString &text);

private:
    QHash<QString, std::shared_ptr<QFile>> files;
};
