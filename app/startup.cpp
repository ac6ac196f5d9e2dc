#include "app/startup.h"

#include "app/recovery_tool_app.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>

std::unique_ptr<RecoveryToolApp> open_main_window()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestova Utility"));
    const QDir base(get_base_path());
    load_env_file(base.filePath(QStringLiteral(".env")));
    const Config config = Config::from_environment();
    Theme theme = load_theme(base.filePath(QStringLiteral("kestova_theme.json")));

    auto window = std::make_unique<RecoveryToolApp>(config, std::move(theme));
    window->show();
    return window;
}
