#pragma once

#include <QString>

#include <exception>

// A failure whose message is written for the end user and is shown to them as it is.
class UserFacingError : public std::exception {
public:
    explicit UserFacingError(QString message)
        : text(std::move(message))
        , utf8(text.toUtf8())
    {
    }

    const QString &message() const noexcept { return text; }
    const char *what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};
