#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

/// The loaded windows of the program, by class name. A window is "loaded"
/// from its creation until it is closed; a reopened window is a new instance.
/// Windows of one subsystem open another subsystem's windows by name, through
/// the factories the application registers at start.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    void registerWindow(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    /// The loaded instance, or a new one from the factory (nullptr when the
    /// name has no factory). A new window is deleted when it is closed.
    QWidget* window(const QString& name);
    QWidget* find(const QString& name) const;
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }
    /// Loads the window when needed, shows it without blocking and brings it
    /// to the front. Returns nullptr when no such window exists.
    QWidget* show(const QString& name);
    /// Closes the window (running its close handler) and deletes it later.
    void unload(const QString& name);
    /// Closes every loaded window but the one named.
    void unloadAllBut(const QString& name);

    template <class T> T* window() {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        if (!isRegistered(name))
            registerWindow(name, [] { return new T(); });
        return static_cast<T*>(window(name));
    }
    template <class T> T* find() const {
        return static_cast<T*>(find(QString::fromLatin1(T::staticMetaObject.className())));
    }
    template <class T> bool isLoaded() const { return find<T>() != nullptr; }
    template <class T> void unload() { unload(QString::fromLatin1(T::staticMetaObject.className())); }

    /// Records a window created elsewhere (the main window) under its class name.
    void adopt(QWidget* window);

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_loaded;
};

/// The program's window registry.
WindowRegistry& windows();
