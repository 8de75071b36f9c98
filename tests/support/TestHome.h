#pragma once

#include <QString>
#include <QTemporaryDir>

/// A fresh program folder for one test: CANTABOX_HOME points at a new
/// temporary folder for the lifetime of the object (and back afterwards).
class TestHome {
public:
    TestHome();
    ~TestHome();

    QString path() const { return m_dir.path(); }
    /// path() + "/" + name.
    QString file(const QString& name) const;
    /// Copies a shipped file of the built program folder (Cantabox.dat,
    /// default.skin, ...) into the test's program folder, under another name
    /// when given.
    void ship(const QString& name, const QString& as = {}) const;
    /// The catalogue: the template copied as Cantabox.mdb.
    void makeCatalogue() const { ship(QStringLiteral("Cantabox.dat"), QStringLiteral("Cantabox.mdb")); }

    /// The built program folder with the shipped files.
    static QString builtProgramFolder();

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
