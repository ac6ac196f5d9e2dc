#include "app/program_exit.h"
#include "app/recovery_tool_app.h"
#include "app/theme.h"
#include "core/config.h"
#include "core/env_file.h"
#include "core/paths.h"

#include <QApplication>
#include <QDir>

#ifdef Q_OS_WIN
#include "app/dpi_awareness.h"
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    declare_dpi_awareness();
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestova Utility"));

    const QDir base(get_base_path());
    load_env_file(base.filePath(QStringLiteral(".env")));
    const Config config = Config::from_environment();
    Theme theme = load_theme(base.filePath(QStringLiteral("kestova_theme.json")));

    RecoveryToolApp window(config, std::move(theme));
    window.show();
    const int exit_code = QApplication::exec();

    // Closing the window ends the program, an operation in progress included.
    end_program(exit_code);
}
