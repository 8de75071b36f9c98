#pragma once

#include <QDateTime>

/// Time of day and date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

/// Uniform random numbers in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    /// Reseeds from the clock.
    virtual void randomize() = 0;
    virtual double next() = 0;
};
