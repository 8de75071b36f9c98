#pragma once

#include <QString>

/// Where Cantabox keeps its files.
///
/// The program folder holds the catalogue and every side file. It is, in this
/// order: $CANTABOX_HOME when set; the executable's folder when it is writable
/// and holds "Cantabox.dat" (a portable install or the build folder); else the
/// per-user data folder, seeded from the installed shared files.
class AppPaths {
public:
    /// Names the application, its organisation and version for Qt: the
    /// per-user folders are named after them. Called once the Qt application
    /// object exists.
    static void nameTheApplication();

    /// Resolves the folders once, at start; tests call it again after
    /// changing CANTABOX_HOME.
    static void resolve();

    /// Fills a program folder that lacks the empty catalogue (a new
    /// $CANTABOX_HOME) with the installed shared files, never replacing a file
    /// that is there. The program's own entry points call it after resolve().
    static void seedProgramFolder();

    static QString programFolder();
    /// The program folder followed by a separator and the name.
    static QString file(const QString& name);
    /// Folder of the settings files (registry.ini, settings.ini).
    static QString configFolder();
    /// Folder of the installed shared files, the seed of a per-user folder.
    static QString sharedFolder();
    /// The executable's own folder.
    static QString executableFolder();

private:
    /// Copies the files named in the source's shipped.txt that the target
    /// lacks.
    static void seedFrom(const QString& source, const QString& target);
};
