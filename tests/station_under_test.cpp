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
    // The boards' ports, as the system would list them; an operation finds its board among
    // them again by its serial number.
    const PortSource nodes = [devices] {
        QList<PortDescription> ports;
        const QDir folder(devices);
        for (const QString &node : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(node));
            // A node going away between the listing and the read is a board that left.
            if (file.open(QIODevice::ReadOnly))
                ports.append({.device_name = file.fileName(),
                              .vendor_id = 0x303A,
                              .product_id = 0x1001,
                              .serial_number = QString::fromUtf8(file.readAll()).trimmed()});
        }
        return ports;
    };
    ProgramContext context{.out = out, .err = err, .port_source = nodes};
    context.device_directory = devices;
    // Every node is a board; the port list would keep only names under /dev.
    context.plugged_boards = [nodes] {
        QList<BoardIdentity> boards;
        for (const PortDescription &port : nodes())
            boards.append({port.device_name, port.serial_number});
        return boards;
    };
    run_to_the_end(arguments, context);
}
