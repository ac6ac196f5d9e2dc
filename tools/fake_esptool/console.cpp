#include "fake_esptool/console.h"

#include <cstdio>

Console::Console()
{
    out_file.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err_file.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// The C library still buffers a pipe behind QFile, hence the flush after every write.
void Console::out(const QString &text)
{
    out_file.write(text.toUtf8());
    out_file.flush();
}

void Console::err(const QString &text)
{
    err_file.write(text.toUtf8());
    err_file.flush();
}
