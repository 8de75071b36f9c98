#include "platform/SystemClock.h"

void SystemRandom::randomize() {
    m_engine.seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
}

double SystemRandom::next() {
    return m_uniform(m_engine);
}
