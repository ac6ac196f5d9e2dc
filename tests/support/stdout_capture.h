#pragma once

#include <QString>

#include <cstdio>

// Redirects this process's standard output (or standard error, when given stderr) into a
// temporary file for the capture's lifetime, so tests can read the plain diagnostic lines the
// program prints.
class StdoutCapture {
public:
    explicit StdoutCapture(std::FILE *stream = stdout);
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Everything written to the stream since the capture began.
    QString text() const;

private:
    std::FILE *stream;
    int saved_stream = -1;
    QString capture_path;
};

// What `call` prints to standard output. Check it after this returns: QtTest reports failures
// on standard output too, and one made inside a capture would be captured with the rest.
template <typename Call> QString printed_by(Call &&call)
{
    const StdoutCapture output;
    call();
    return output.text();
}
