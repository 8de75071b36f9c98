#pragma once

#include "platform/Clock.h"

#include <random>

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class SystemRandom : public Random {
public:
    SystemRandom() { randomize(); }
    void randomize() override;
    double next() override;

private:
    std::mt19937 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};
