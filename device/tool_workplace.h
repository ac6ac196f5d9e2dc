#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private directory that one run of the flashing tool starts in, removed with this object.
// esptool reads a configuration file from its working directory (esptool.cfg, setup.cfg,
// tox.ini), from the user's folders, or from where ESPTOOL_CFGFILE points, and one of its options
// is run as Python code. So the tool never starts where the program was started: it starts here,
// with ESPTOOL_CFGFILE naming a file written here that sets nothing, which esptool takes in
// place of any other.
class ToolWorkplace {
public:
    ToolWorkplace();
    ToolWorkplace(const ToolWorkplace &) = delete;
    ToolWorkplace &operator=(const ToolWorkplace &) = delete;
    ~ToolWorkplace();

    // Empty when the directory and its configuration are ready; otherwise why not, in words for
    // the user.
    QString error() const { return failure; }

    QString path() const { return directory.path(); }

    // The tool's environment with ESPTOOL_CFGFILE naming the configuration here.
    QProcessEnvironment environment_for_tool(QProcessEnvironment environment) const;

private:
    QTemporaryDir directory;
    QString failure;
};
