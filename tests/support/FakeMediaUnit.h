#pragma once

#include "platform/MediaUnit.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

/// A media unit on a virtual clock: positions move only when the test calls
/// FakeMediaUnitFactory::advance(). Files open when they exist, unless the
/// factory scripts an error for them; lengths come from the factory.
class FakeMediaUnit : public MediaUnit {
    Q_OBJECT
public:
    explicit FakeMediaUnit(class FakeMediaUnitFactory& factory) : m_factory(factory) {}

    void command(const QString& word) override;
    int error() const override { return m_error; }
    QString errorMessage() const override { return m_errorMessage; }
    qint64 length() const override { return m_open ? m_length : 0; }
    qint64 position() const override { return m_position; }
    qint64 trackPosition() const override;
    qint64 trackLength() const override;
    bool isPlaying() const override { return m_playing; }
    void setLevel(double level) override { this->level = level; }

    void advance(qint64 ms);
    bool isOpen() const { return m_open; }

    /// Every command word received, in order ("open:<file>" for opens).
    QStringList commands;
    double level = 1.0;

private:
    FakeMediaUnitFactory& m_factory;
    bool m_open = false;
    bool m_playing = false;
    int m_error = 0;
    QString m_errorMessage;
    qint64 m_length = 0;
    qint64 m_position = 0;
    qint64 m_end = -1;
};

class FakeMediaUnitFactory : public MediaUnitFactory {
public:
    std::unique_ptr<MediaUnit> create() override;

    /// Advances every live unit's clock.
    void advance(qint64 ms);

    /// The units created so far, in order (null once destroyed).
    QList<QPointer<FakeMediaUnit>> units;
    /// Length of a file by path; others get defaultLength.
    QHash<QString, qint64> lengths;
    qint64 defaultLength = 180000;
    /// Error number an "open" of the path answers with.
    QHash<QString, int> openErrors;
    /// CD audio: the start and length of each track (index 0 = track 1).
    QList<QPair<qint64, qint64>> cdTracks;
    /// When false, a file that does not exist still opens.
    bool requireExistingFiles = true;
};
