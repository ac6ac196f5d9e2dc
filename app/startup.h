#pragma once

#include <memory>

class RecoveryToolApp;

// The program's start once the application object exists: names the application, chooses its
// language (core/translations.h), reads .env and the theme from the base directory, builds the
// main window from them and shows it. The benchmarks start the window through here too, so they
// time what users wait for.
std::unique_ptr<RecoveryToolApp> open_main_window();
