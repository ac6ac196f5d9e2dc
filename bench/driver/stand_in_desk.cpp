/*
 * Keeps the temporary folders that flashing runs share, and derives the store's options, the
 * tools' environment and the boards' states from them. The constructor does the lasting work once:
 * the release, its catalogue and the tool's link. reset_boards then prepares the states folder
 * that environment() points the tools at, so call it before a run, not during one.
 */
#include "stand_in_desk.h"

#include "bench_error.h"
#include "core/release_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The store and the programs both get these two values, through store_options() and environment(),
// so the two sides agree.
const QString API_KEY = QStringLiteral("bench-key");
const QString TOKEN = QStringLiteral("bench-token");

} // namespace

StandInDesk::StandInDesk(const QString &fake_esptool_program, const ImageSizes &release_sizes)
{
    for (const QTemporaryDir *dir : {&store_dir, &tool_dir, &states_dir, &temp_dir}) {
        if (!dir->isValid())
            throw BenchError(QStringLiteral("cannot create the temporary directories"));
    }
    served = write_real_shaped_release(store_dir.path(), QStringLiteral("1.4.2"), release_sizes);
    write_file(QDir(store_dir.path()).filePath(QStringLiteral("versions.json")),
               QJsonDocument(QJsonArray{catalogue_record(served)}).toJson());
    // A symbolic link resolves from its own folder, so the program's path has to be absolute.
    if (!QFile::link(fake_esptool_program,
                     QDir(tool_dir.path()).filePath(QStringLiteral("esptool"))))
        throw BenchError(QStringLiteral("cannot set up the stand-in flashing tool"));
    // These are the store's own files, not copies, so whoever uses them must only read them.
    for (auto image = served.images.cbegin(); image != served.images.cend(); ++image)
        images.insert(image.key(), QDir(store_dir.path()).filePath(image->object_name));
    otadata = QDir(temp_dir.path()).filePath(QStringLiteral("otadata_blank.bin"));
    // Erased flash reads as 0xFF.
    write_file(otadata, QByteArray(SIZE_OTADATA, '\xFF'));
}

FakeStoreOptions StandInDesk::store_options() const
{
    FakeStoreOptions options;
    options.directory = store_dir.path();
    options.api_key = API_KEY.toUtf8();
    options.token = TOKEN.toUtf8();
    return options;
}

void StandInDesk::reset_boards(const QStringList &names, int step_ms) const
{
    const QDir states(states_dir.path());
    // Port names can come round again in a later run, and a state left behind would give that
    // board an already written flash.
    for (const QString &old : states.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(states.filePath(old)).removeRecursively();
    for (const QString &name : names) {
        const QString state = states.filePath(name);
        QDir().mkpath(state);
        write_file(QDir(state).filePath(QStringLiteral("control.json")),
                   QStringLiteral(R"({"default": {"step_ms": %1}})").arg(step_ms).toUtf8());
    }
}

QProcessEnvironment StandInDesk::environment(const QString &store_address) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SUPABASE_URL"), store_address);
    environment.insert(QStringLiteral("SUPABASE_KEY"), API_KEY);
    environment.insert(QStringLiteral("FIRMWARE_TOKEN"), TOKEN);
    // "{port}" goes in literally, for the tool to fill in; the result has to match the folder
    // names made by reset_boards.
    environment.insert(QStringLiteral("KESTOVA_FAKE_ESPTOOL_DIR"),
                       QDir(states_dir.path()).filePath(QStringLiteral("{port}")));
    environment.insert(QStringLiteral("TMPDIR"), temp_dir.path());
    environment.insert(QStringLiteral("PATH"), tool_dir.path() + QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    return environment;
}
