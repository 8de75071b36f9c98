#pragma once

#include <QObject>

/// An output level applied in software by every media unit, for machines
/// whose default sound device has no mixer control. The system volume sets
/// it; the units follow each change.
class SoftwareLevel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    double level() const { return m_level; }
    void setLevel(double level) {
        level = qBound(0.0, level, 1.0);
        if (qFuzzyCompare(1.0 + level, 1.0 + m_level))
            return;
        m_level = level;
        emit levelChanged(m_level);
    }

signals:
    void levelChanged(double level);

private:
    double m_level = 1.0;
};
