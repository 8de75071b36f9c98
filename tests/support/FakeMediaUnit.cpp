#include "FakeMediaUnit.h"

#include <QFileInfo>

void FakeMediaUnit::open(const QString& path, Device device) {
    commands.append(QStringLiteral("open:") + path);
    m_fileName = path;
    m_deviceType = deviceName(device);
    m_cd = device == Device::CdAudio;
    m_open = false;
    m_playing = false;
    m_position = 0;
    m_end = -1;
    m_opening = true;
    if (!m_factory.holdOpenAnswers)
        answerOpen();
}

void FakeMediaUnit::answerOpen() {
    if (!m_opening)
        return;
    m_opening = false;
    succeed();
    if (!m_cd) {
        const int scripted = m_factory.openErrors.value(m_fileName, 0);
        const bool missing = m_factory.requireExistingFiles && !QFileInfo::exists(m_fileName);
        if (scripted != 0 || missing) {
            const int number = scripted != 0 ? scripted : kErrorUnknownFormat;
            const QString message = scripted != 0 ? QStringLiteral("scripted error %1").arg(scripted)
                                                  : QStringLiteral("The file could not be opened.");
            fail(number, message);
            emit failed(number, message);
            return;
        }
    }
    m_open = true;
    if (m_cd) {
        qint64 total = 0;
        for (const auto& track : m_factory.cdTracks)
            total = std::max(total, track.first + track.second);
        m_length = total;
    } else {
        m_length = m_factory.lengths.value(m_fileName, m_factory.defaultLength);
    }
    emit loaded(m_length);
}

void FakeMediaUnit::play(qint64 from, qint64 to) {
    commands.append(QStringLiteral("play"));
    if (!beginCallOnOpen())
        return;
    if (from >= 0)
        m_position = std::clamp<qint64>(from, 0, m_length);
    m_end = to;
    m_playing = m_position < m_length;
}

void FakeMediaUnit::pause() {
    commands.append(QStringLiteral("pause"));
    if (!beginCallOnOpen())
        return;
    m_playing = false;
}

void FakeMediaUnit::seek(qint64 position) {
    commands.append(QStringLiteral("seek"));
    if (!beginCallOnOpen())
        return;
    m_position = std::clamp<qint64>(position, 0, m_length);
    m_end = -1;
    m_playing = false;
}

void FakeMediaUnit::stop() {
    commands.append(QStringLiteral("stop"));
    if (!beginCallOnOpen())
        return;
    m_position = 0;
    m_end = -1;
    m_playing = false;
}

void FakeMediaUnit::close() {
    commands.append(QStringLiteral("close"));
    succeed();
    m_opening = false;
    m_open = false;
    m_playing = false;
    m_position = 0;
}

qint64 FakeMediaUnit::trackStart(int track) const {
    m_track = track;
    const int index = track - 1;
    if (!m_open || index < 0 || index >= m_factory.cdTracks.size())
        return 0;
    return m_factory.cdTracks[index].first;
}

qint64 FakeMediaUnit::trackLength(int track) const {
    m_track = track;
    const int index = track - 1;
    if (!m_open || index < 0 || index >= m_factory.cdTracks.size())
        return 0;
    return m_factory.cdTracks[index].second;
}

void FakeMediaUnit::advance(qint64 ms) {
    if (!m_playing)
        return;
    const qint64 end = (m_end >= 0 && m_end < m_length) ? m_end : m_length;
    m_position = std::min(m_position + ms, end);
    emit positionChanged(m_position);
    if (m_position >= end) {
        m_playing = false;
        emit ended();
    }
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

void FakeMediaUnitFactory::answerOpens() {
    for (const auto& unit : units) {
        if (unit)
            unit->answerOpen();
    }
}
