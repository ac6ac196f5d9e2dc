#include "fuzz_expect.h"

#include <cstdio>
#include <cstdlib>

QString fuzz_text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

void fail(const char *rule, const QString &input)
{
    std::fprintf(stderr, "\nRule broken: %s\nInput: %s\n", rule, qUtf8Printable(input));
    std::abort();
}
