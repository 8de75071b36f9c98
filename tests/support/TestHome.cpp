#include "TestHome.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <gtest/gtest.h>

TestHome::TestHome()
    : m_previous(qgetenv("CANTABOX_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("CANTABOX_HOME")) {
    qputenv("CANTABOX_HOME", m_dir.path().toUtf8());
    AppPaths::resolve();
}

TestHome::~TestHome() {
    if (m_hadPrevious)
        qputenv("CANTABOX_HOME", m_previous);
    else
        qunsetenv("CANTABOX_HOME");
}

QString TestHome::file(const QString& name) const {
    return m_dir.path() + QLatin1Char('/') + name;
}

QString TestHome::builtProgramFolder() {
    return QStringLiteral(CANTABOX_TEST_PROGRAM_DIR);
}

void TestHome::ship(const QString& name, const QString& as) const {
    const QString target = file(as.isEmpty() ? name : as);
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(builtProgramFolder() + QLatin1Char('/') + name, target)) << name.toStdString();
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
