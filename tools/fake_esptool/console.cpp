#include "fake_esptool/console.h"

#include <cstdio>

Console::Console()
{
    out_file.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err_file.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void Console::out(const QString &text)
{
    out_file.write(text.toUtf8());
}

void Console::err(const QString &text)
{
    err_file.write(text.toUtf8());
}
