#pragma once

#include "platform/MediaUnit.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

/// A media unit on a virtual clock: positions move only when the test calls
/// FakeMediaUnitFactory::advance(). Files open when they exist, unless the
/// factory scripts an error for them; lengths come from the factory. An open
/// answers at once, within the call, or, when the factory holds the answers,
/// only when the test gives them (a disk that takes its time).
class FakeMediaUnit : public MediaUnit {
    Q_OBJECT
public:
    explicit FakeMediaUnit(class FakeMediaUnitFactory& factory) : m_factory(factory) {}

    void open(const QString& path, Device device) override;
    void play(qint64 from = -1, qint64 to = -1) override;
    void pause() override;
    void seek(qint64 position) override;
    void stop() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 length() const override { return m_open ? m_length : 0; }
    qint64 position() const override { return m_position; }
    bool isPlaying() const override { return m_playing; }
    qint64 trackStart(int track) const override;
    qint64 trackLength(int track) const override;
    void setLevel(double level) override { this->level = level; }

    void advance(qint64 ms);
    /// Gives the answer of an open the factory held back.
    void answerOpen();
    bool isOpening() const { return m_opening; }

    /// What the last open was given, and the last CD track asked about.
    QString fileName() const { return m_fileName; }
    QString deviceType() const { return m_deviceType; }
    int track() const { return m_track; }

    /// Every call received, in order ("open:<file>" for opens).
    QStringList commands;
    double level = 1.0;

private:
    FakeMediaUnitFactory& m_factory;
    QString m_fileName;
    QString m_deviceType;
    bool m_cd = false;
    bool m_opening = false;
    bool m_open = false;
    bool m_playing = false;
    qint64 m_length = 0;
    qint64 m_position = 0;
    qint64 m_end = -1;
    mutable int m_track = 1;
};

class FakeMediaUnitFactory : public MediaUnitFactory {
public:
    std::unique_ptr<MediaUnit> create() override;

    /// Advances every live unit's clock.
    void advance(qint64 ms);
    /// Gives every held answer.
    void answerOpens();

    /// The units created so far, in order (null once destroyed).
    QList<QPointer<FakeMediaUnit>> units;
    /// Length of a file by path; others get defaultLength.
    QHash<QString, qint64> lengths;
    qint64 defaultLength = 180000;
    /// Error number an open of the path answers with.
    QHash<QString, int> openErrors;
    /// CD audio: the start and length of each track (index 0 = track 1).
    QList<QPair<qint64, qint64>> cdTracks;
    /// When false, a file that does not exist still opens.
    bool requireExistingFiles = true;
    /// When true, opens wait for answerOpen()/answerOpens().
    bool holdOpenAnswers = false;
};
