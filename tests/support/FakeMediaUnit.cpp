#include "FakeMediaUnit.h"

#include <QFileInfo>

void FakeMediaUnit::command(const QString& word) {
    const QString w = word.toLower();
    m_error = 0;
    m_errorMessage.clear();
    if (w == QLatin1String("open")) {
        commands.append(QStringLiteral("open:") + fileName());
        m_open = false;
        m_playing = false;
        m_position = 0;
        const bool cd = deviceType().compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) == 0;
        if (!cd) {
            const int scripted = m_factory.openErrors.value(fileName(), 0);
            if (scripted != 0) {
                m_error = scripted;
                m_errorMessage = QStringLiteral("scripted error %1").arg(scripted);
                return;
            }
            if (m_factory.requireExistingFiles && !QFileInfo::exists(fileName())) {
                m_error = kErrorUnknownFormat;
                m_errorMessage = QStringLiteral("The file could not be opened.");
                return;
            }
        }
        m_open = true;
        if (cd) {
            qint64 total = 0;
            for (const auto& track : m_factory.cdTracks)
                total = std::max(total, track.first + track.second);
            m_length = total;
        } else {
            m_length = m_factory.lengths.value(fileName(), m_factory.defaultLength);
        }
        return;
    }
    commands.append(word);
    if (w == QLatin1String("close")) {
        m_open = false;
        m_playing = false;
        m_position = 0;
    } else if (!m_open) {
        m_error = 263;
        m_errorMessage = QStringLiteral("The device is not open.");
    } else if (w == QLatin1String("play")) {
        if (from() >= 0)
            m_position = std::clamp<qint64>(from(), 0, m_length);
        m_end = to();
        clearRange();
        m_playing = m_position < m_length;
    } else if (w == QLatin1String("stop")) {
        m_playing = false;
    } else if (w == QLatin1String("seek")) {
        if (from() >= 0)
            m_position = std::clamp<qint64>(from(), 0, m_length);
        clearRange();
        m_playing = false;
    }
}

qint64 FakeMediaUnit::trackPosition() const {
    const int index = track() - 1;
    if (index < 0 || index >= m_factory.cdTracks.size())
        return 0;
    return m_factory.cdTracks[index].first;
}

qint64 FakeMediaUnit::trackLength() const {
    const int index = track() - 1;
    if (index < 0 || index >= m_factory.cdTracks.size())
        return 0;
    return m_factory.cdTracks[index].second;
}

void FakeMediaUnit::advance(qint64 ms) {
    if (!m_playing)
        return;
    const qint64 end = (m_end >= 0 && m_end < m_length) ? m_end : m_length;
    m_position = std::min(m_position + ms, end);
    if (m_position >= end)
        m_playing = false;
}

std::unique_ptr<MediaUnit> FakeMediaUnitFactory::create() {
    auto unit = std::make_unique<FakeMediaUnit>(*this);
    units.append(unit.get());
    return unit;
}

void FakeMediaUnitFactory::advance(qint64 ms) {
    for (const auto& unit : units) {
        if (unit)
            unit->advance(ms);
    }
}
