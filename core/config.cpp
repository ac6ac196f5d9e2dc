#include "core/config.h"

#include "core/paths.h"

#include <QDir>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Whether a value of RELEASE_PUBLIC_KEY names no key at all: keys are separated by commas, and
// spaces around them do not count.
bool names_no_key(const QString &keys)
{
    return std::all_of(keys.cbegin(), keys.cend(), [](QChar character) {
        return character == QLatin1Char(',') || character.isSpace();
    });
}

// The first value the file gives `name`, as the file is read top to bottom.
std::optional<QString> file_value(const QList<EnvAssignment> &file, QLatin1StringView name)
{
    for (const auto &[assigned, value] : file) {
        if (assigned == name)
            return value;
    }
    return std::nullopt;
}

} // namespace

Config Config::from_environment()
{
    return from_environment_and({});
}

Config Config::from_environment_and(const QList<EnvAssignment> &file)
{
    Config config;
    const auto read = [&file](const char *name, QString &setting,
                              const std::function<bool(const QString &)> &counts_as_unset) {
        if (qEnvironmentVariableIsSet(name)) {
            const QString value = qEnvironmentVariable(name);
            if (!counts_as_unset(value)) {
                setting = value;
                return;
            }
        }
        if (const std::optional<QString> value = file_value(file, QLatin1StringView(name)))
            setting = *value;
    };
    const auto never = [](const QString &) { return false; };
    read("SUPABASE_URL", config.SUPABASE_URL, never);
    read("SUPABASE_KEY", config.SUPABASE_KEY, never);
    read("FIRMWARE_TOKEN", config.FIRMWARE_TOKEN, never);
    read("SUPABASE_BUCKET", config.SUPABASE_BUCKET, never);
    read("VERSIONS_FILE", config.VERSIONS_FILE, never);
    read("RELEASE_PUBLIC_KEY", config.RELEASE_PUBLIC_KEY, names_no_key);
    return config;
}

Config Config::load()
{
    QString unreadable;
    Config config = from_environment_and(read_env_file(settings_file_path(), &unreadable));
    config.settings_file_unreadable = unreadable;
    return config;
}

QString Config::settings_file_path()
{
    return QDir::toNativeSeparators(QDir(get_base_path()).filePath(QStringLiteral(".env")));
}
