#pragma once

#include <QString>

// Redirects this process's standard output into a temporary file for the capture's lifetime,
// so tests can read the plain diagnostic lines the program prints.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Everything written to standard output since the capture began.
    QString text() const;

private:
    int saved_stdout = -1;
    QString capture_path;
};
