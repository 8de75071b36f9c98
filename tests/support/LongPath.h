#pragma once

#include <QString>

/// A chain of folders under `parent` whose full path grows longer than the
/// system allows (PATH_MAX), with a file "deep.mp3" at its bottom. Such a
/// chain can only be made and removed folder by folder, relative to the one
/// above; the destructor removes it again.
class LongPath {
public:
    explicit LongPath(const QString& parent);
    ~LongPath();
    LongPath(const LongPath&) = delete;
    LongPath& operator=(const LongPath&) = delete;

    /// The first folder of the chain (a normal path).
    QString top() const { return m_top; }
    /// The name of every folder of the chain.
    static QString folderName();

private:
    QString m_top;
};
