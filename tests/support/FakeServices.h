#pragma once

#include "FakeDialogs.h"
#include "FakeMediaUnit.h"
#include "platform/Services.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QStringList>

class FakeShell : public Shell {
public:
    bool openFile(const QString& path) override {
        openedFiles.append(path);
        return result;
    }
    bool openUrl(const QUrl& url) override {
        openedUrls.append(url);
        return result;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started.append(QStringList{program} + arguments);
        return result;
    }
    QStringList openedFiles;
    QList<QUrl> openedUrls;
    QList<QStringList> started;
    bool result = true;
};

/// A table of volumes, the drive list and the mounted volumes alike; the
/// drive of a path is the longest root prefix. With `real` set, the
/// machine's own volumes instead (tests on a real mounted file system).
class FakeDrives : public Drives {
public:
    QList<Volume> volumes() override { return real ? real->volumes() : table; }
    QList<Volume> mounted() override { return real ? real->mounted() : table; }
    std::optional<Volume> driveOf(const QString& path) override;
    QList<Volume> table;
    std::unique_ptr<Drives> real;
};

class FakePrinter : public Printer {
public:
    void setOrientation(Orientation o) override { orientation = o; }
    void printText(const QString& text) override { printed.append(text); }
    void printImage(const QImage& image) override { images.append(image); }
    void endDocument() override { ++documentsEnded; }
    Orientation orientation = Orientation::Portrait;
    QStringList printed;
    QList<QImage> images;
    int documentsEnded = 0;
};

class FakeSystemVolume : public SystemVolume {
public:
    double volume() override { return level; }
    void setVolume(double l) override { level = l; }
    double level = 0.5;
};

class FakeClock : public Clock {
public:
    QDateTime now() const override { return current; }
    void advance(qint64 ms) { current = current.addMSecs(ms); }
    QDateTime current = QDateTime(QDate(2026, 12, 18), QTime(12, 0, 0));
};

/// Returns the queued numbers in turn, then 0.
class FakeRandom : public Random {
public:
    void randomize() override { ++seeds; }
    double next() override { return numbers.isEmpty() ? 0.0 : numbers.takeFirst(); }
    QList<double> numbers;
    int seeds = 0;
};

/// A complete set of fakes, installed for the lifetime of the object.
class FakeServices {
    Services m_services; // first: the references below point into it

public:
    FakeServices();
    ~FakeServices();

    FakeDialogs& dialogs;
    FakeShell& shell;
    FakeDrives& drives;
    FakePrinter& printer;
    FakeMediaUnitFactory& mediaUnits;
    FakeSystemVolume& systemVolume;
    FakeClock& clock;
    FakeRandom& random;

private:
    ScopedServices m_guard;
};
