#pragma once

#include <QString>
#include <QStringList>

// The texts of esptool 5.3.1 as it prints them for an ESP32-C6 on a pipe with NO_COLOR set,
// with the run's own port, file names, offsets, sizes and times put in.
namespace transcript {

QString deprecation_warning(const QString &command_word); // empty when not deprecated
QString version_line();
QString serial_port_line(const QString &port);
// `base_mac`: the board's six-byte address, "60:f9:12:34:56:78".
QString connected_block(const QString &port, bool detected_chip, const QString &baud,
                        const QString &base_mac);
QString mac_block(const QString &base_mac);
QString hard_reset();

// Each goes to standard error.
QString fatal(const QString &message);
QString no_such_port(const QString &port);
// `reason` is one of port_error_reasons().
QString port_error(const QString &port, const QString &reason);
QString no_answer();

QString address(quint64 value); // 0x0000f000
QString seconds(double value);  // one decimal place
QString progress(quint64 at, quint64 done, quint64 total);

} // namespace transcript

// "permission", "busy", "locked": the reasons besides a missing port for which the stand-in can
// fail to open one.
QStringList port_error_reasons();
