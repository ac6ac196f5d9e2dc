/*
 * Builds the store settings from the process environment, which load() first fills in from the
 * settings file, so both sources are read in one way.
 */
#include "core/config.h"

#include "core/env_file.h"
#include "core/paths.h"

#include <QDir>
#include <QtGlobal>

namespace {

QString environment_or(const char *name, const QString &fallback)
{
    // A variable that is set but empty still counts as set: an empty SUPABASE_BUCKET replaces the
    // default "firmware".
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : fallback;
}

} // namespace

Config Config::from_environment()
{
    Config config;
    config.SUPABASE_URL = environment_or("SUPABASE_URL", config.SUPABASE_URL);
    config.SUPABASE_KEY = environment_or("SUPABASE_KEY", config.SUPABASE_KEY);
    config.FIRMWARE_TOKEN = environment_or("FIRMWARE_TOKEN", config.FIRMWARE_TOKEN);
    config.SUPABASE_BUCKET = environment_or("SUPABASE_BUCKET", config.SUPABASE_BUCKET);
    config.VERSIONS_FILE = environment_or("VERSIONS_FILE", config.VERSIONS_FILE);
    config.RELEASE_PUBLIC_KEY = environment_or("RELEASE_PUBLIC_KEY", config.RELEASE_PUBLIC_KEY);
    return config;
}

Config Config::load()
{
    // Must come before from_environment(), which sees the file's values only once they are in the
    // environment.
    const std::optional<QString> unreadable = load_env_file(settings_file_path());
    Config config = from_environment();
    config.settings_file_unreadable = unreadable.value_or(QString());
    return config;
}

QString Config::settings_file_path()
{
    return QDir::toNativeSeparators(QDir(get_base_path()).filePath(QStringLiteral(".env")));
}
