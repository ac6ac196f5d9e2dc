// kestova-flash on a line of the test's own: the first argument is a folder that stands in for
// /dev, where each file is a plugged board's device node holding its serial number (empty for
// a board without one); the rest are kestova-flash's arguments. The folder is watched as the
// program watches /dev, and the stand-in tool makes a board's node go and come back.

#include "cli/program.h"
#include "device/frontend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    set_frontend(Frontend::CommandLine);
    QStringList arguments = QCoreApplication::arguments();
    const QString devices = arguments.takeAt(1);

    QTextStream out(stdout);
    QTextStream err(stderr);
    ProgramContext context{out, err, false, 0, [] { return QList<PortDescription>(); }, {}};
    context.device_directory = devices;
    context.plugged_boards = [devices] {
        QList<PluggedBoard> boards;
        const QDir folder(devices);
        for (const QString &node : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(node));
            // A node going away between the listing and the read is a board that left.
            if (file.open(QIODevice::ReadOnly))
                boards.append({file.fileName(), QString::fromUtf8(file.readAll()).trimmed()});
        }
        return boards;
    };
    run_to_the_end(arguments, context);
}
