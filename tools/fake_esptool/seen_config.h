#pragma once

#include <QString>
#include <QStringList>

// Where the stand-in runs and which configuration file the real esptool 5 would load there, so
// that tests can tell whether a file around the caller could have steered the tool. The real
// tool takes the file that ESPTOOL_CFGFILE names if it has an [esptool] section; otherwise the
// first of esptool.cfg, setup.cfg and tox.ini with such a section in its current directory,
// then in ~/.config/esptool, then in the home directory.
struct SeenConfig {
    QString working_directory; // as the system gives it: links resolved
    QString variable;          // ESPTOOL_CFGFILE as the run got it; empty when unset
    QString file;              // the file the real tool would load, links resolved; empty for none
    QStringList options;       // the option names in that file's [esptool] section
};

SeenConfig seen_config();
