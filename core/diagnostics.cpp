#include "core/diagnostics.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> to_standard_error{false};

} // namespace

void print_line(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::FILE *const stream = to_standard_error ? stderr : stdout;
    // One locked write per line, so lines from different threads never interleave.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void send_diagnostics_to_standard_error()
{
    to_standard_error = true;
}
