#pragma once

#include <QString>

#include <stdexcept>

// A measurement that could not be taken; the driver reports it and stops.
class BenchError : public std::runtime_error {
public:
    explicit BenchError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};
