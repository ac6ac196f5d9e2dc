#pragma once

#include <memory>

class RecoveryToolApp;

// What the window will need and can be had before the application object exists, started on
// threads of their own at the top of main(), in parallel with loading the platform plugin and
// building QApplication: the first port enumeration (the window's first listing takes it) and,
// where Qt finds its fonts through fontconfig, fontconfig's reading of the font database.
void start_early_work();

// The program's start once the application object exists: names the application, chooses its
// language (core/translations.h), reads .env and the theme from the base directory, builds the
// main window from them and shows it, has its port menu follow what is plugged in, and has the
// flashing tool asked its version in the background. The benchmarks start the window through
// here too, so they time what users wait for.
std::unique_ptr<RecoveryToolApp> open_main_window();
