// kestova-release-images: makes a release of real-shaped ESP32-C6 images for trying and testing
// the program, and prints the catalogue's "sha256" member of a release folder, for whoever
// publishes releases.
//
//   kestova-release-images --version 1.4.2 --generate DIR    writes the three images into DIR
//   kestova-release-images --version 1.4.2 --sha256 DIR      prints "sha256": {...} for them

#include "core/release_files.h"
#include "release_images/release_images.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

namespace {

// The message goes to stderr, which keeps it out of the member printed on stdout. Returning 1 lets
// main report and end with that exit status in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "kestova-release-images: %s\n", qPrintable(message));
    return 1;
}

// Parses a byte count from 1 to 16777216 and overwrites `valid` with the outcome, so two sizes
// need two flags. Text that is not a number makes toLongLong clear the flag, and the range check
// can then only keep it cleared: 16777216 passes, 0 and 16777217 do not. The result means nothing
// unless `valid` is true.
qsizetype size_option(const QCommandLineParser &parser, const QCommandLineOption &option,
                      bool &valid)
{
    const qlonglong size = parser.value(option).toLongLong(&valid);
    valid = valid && size > 0 && size <= 16 * 1024 * 1024;
    return static_cast<qsizetype>(size);
}

} // namespace

// Generating comes before hashing, so with both options the printed hashes are those of the files
// just written. With --sha256 alone the folder must already hold the release's files under the
// names for this version.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestova-release-images"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a release's images (ESP32-C6 bootloader, partition table, "
                       "application) into DIR, and/or prints the catalogue's \"sha256\" member "
                       "for the release's images in DIR."));
    parser.addHelpOption();
    const QCommandLineOption version_option(
        QStringLiteral("version"), QStringLiteral("The release's version (names the firmware)."),
        QStringLiteral("V"));
    // Takes no value, like the sha256 option: in `--generate DIR` the parser sees DIR as the
    // positional argument, so one folder serves both steps.
    const QCommandLineOption generate_option(QStringLiteral("generate"),
                                             QStringLiteral("Write the three images into DIR."));
    const QCommandLineOption sha256_option(
        QStringLiteral("sha256"),
        QStringLiteral("Print the catalogue's \"sha256\" member for the images in DIR."));
    // The default is text because it goes through size_option like a typed value. It also replaces
    // the default in ReleaseImageSpec, so a new default has to be changed in both places and in
    // the help text.
    const QCommandLineOption firmware_size_option(
        QStringLiteral("firmware-size"),
        QStringLiteral("Bytes of the application image (default 120000)."), QStringLiteral("N"),
        QStringLiteral("120000"));
    const QCommandLineOption bootloader_size_option(
        QStringLiteral("bootloader-size"),
        QStringLiteral("Bytes of the bootloader image (default 20480)."), QStringLiteral("N"),
        QStringLiteral("20480"));
    const QCommandLineOption seed_option(QStringLiteral("seed"),
                                         QStringLiteral("Varies the images' contents (default 1)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({version_option, generate_option, sha256_option, firmware_size_option,
                       bootloader_size_option, seed_option});
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The release's folder."));
    // Prints the help or reports an unknown option and ends the process itself, so the checks
    // below see only a command line that parsed.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || !parser.isSet(version_option) ||
        !(parser.isSet(generate_option) || parser.isSet(sha256_option)))
        return fail(QStringLiteral("usage: --version V [--generate] [--sha256] DIR"));
    const QDir folder(positional.first());
    const QString version = parser.value(version_option);

    if (parser.isSet(generate_option)) {
        ReleaseImageSpec spec;
        spec.version = version;
        bool valid_firmware = false;
        bool valid_bootloader = false;
        bool valid_seed = false;
        spec.firmware_size = size_option(parser, firmware_size_option, valid_firmware);
        spec.bootloader_size = size_option(parser, bootloader_size_option, valid_bootloader);
        // Accepts 0 to 4294967295; a negative or larger number clears the flag.
        spec.seed = parser.value(seed_option).toUInt(&valid_seed);
        if (!valid_firmware || !valid_bootloader || !valid_seed)
            return fail(QStringLiteral("sizes take 1 to 16777216 bytes, the seed a number"));
        // Creates the folder itself with any missing parents, and succeeds when it already exists.
        if (!folder.mkpath(QStringLiteral(".")))
            return fail(QStringLiteral("cannot make %1").arg(folder.path()));
        const QMap<QString, QByteArray> images = make_release_images(spec);
        for (const ReleaseFile &file : FILES) {
            QFile out(folder.filePath(release_file_name(file, version)));
            // The const map returns a value, whose life the reference extends. A key that the map
            // lacks would give empty bytes and so an empty file, which is why the keys in FILES
            // and make_release_images must agree.
            const QByteArray &bytes = images[QString(file.key)];
            // QFile buffers writes, so a full disk may show only at the flush. A failure leaves
            // the files written before it in place.
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                out.write(bytes) != bytes.size() || !out.flush())
                return fail(
                    QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
        }
    }

    if (parser.isSet(sha256_option)) {
        QMap<QString, QByteArray> images;
        for (const ReleaseFile &file : FILES) {
            QFile in(folder.filePath(release_file_name(file, version)));
            if (!in.open(QIODevice::ReadOnly))
                return fail(
                    QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString()));
            images.insert(QString(file.key), in.readAll());
        }
        // Compact form keeps the object on one line, ready to paste as a member into a larger JSON
        // object.
        const QByteArray member =
            QJsonDocument(sha256_member(images)).toJson(QJsonDocument::Compact);
        std::printf("\"sha256\": %s\n", member.constData());
    }
    return 0;
}
