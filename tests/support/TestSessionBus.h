#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/// A private D-Bus session bus for one test process: a dbus-daemon on a Unix
/// socket in a temporary folder, with a configuration of its own (no service
/// is ever started on demand). The constructor makes it this process's
/// session bus (DBUS_SESSION_BUS_ADDRESS, read by Qt at the first use of the
/// session bus, and inherited by the programs a test starts); the destructor
/// stops it.
class TestSessionBus {
public:
    TestSessionBus();
    ~TestSessionBus();
    TestSessionBus(const TestSessionBus&) = delete;
    TestSessionBus& operator=(const TestSessionBus&) = delete;

    /// The bus runs; otherwise reason() says why not.
    bool isRunning() const { return !m_address.isEmpty(); }
    QString reason() const { return m_reason; }
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_reason;
};
