#pragma once

#include <algorithm>
#include <cmath>

/// The steps of a hardware mixer control, from min to max, and the level last
/// set through them. A mixer with a coarse range (0 to 87, say) cannot hold
/// 0.95 exactly; read back, the volume would drift a little with every step
/// or mute. While the control still stands where it was put, the level read
/// is the level that was set; after a change elsewhere it is the control's.
class MixerLevel {
public:
    MixerLevel(long min, long max) : m_min(min), m_max(std::max(max, min + 1)) {}

    long toRaw(double level) const {
        return m_min + std::lround(std::clamp(level, 0.0, 1.0) * double(m_max - m_min));
    }
    double fromRaw(long raw) const {
        return std::clamp(double(raw - m_min) / double(m_max - m_min), 0.0, 1.0);
    }

    /// The level that was set and the raw value the control took for it.
    void remember(double level, long raw) {
        m_setLevel = level;
        m_setRaw = raw;
        m_hasSet = true;
    }
    /// The volume, from the loudest channel's raw value.
    double level(long loudestRaw) const {
        if (m_hasSet && m_setRaw == loudestRaw)
            return m_setLevel;
        return fromRaw(loudestRaw);
    }

private:
    long m_min;
    long m_max;
    bool m_hasSet = false;
    double m_setLevel = 0.0;
    long m_setRaw = 0;
};
