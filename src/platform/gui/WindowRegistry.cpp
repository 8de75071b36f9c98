#include "platform/gui/WindowRegistry.h"

WindowRegistry& windows() {
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString& name, Factory factory) {
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::isRegistered(const QString& name) const {
    return m_factories.contains(name);
}

QWidget* WindowRegistry::find(const QString& name) const {
    QWidget* widget = m_loaded.value(name).data();
    // Qt clears WA_DeleteOnClose when a close has been accepted and the
    // deletion is pending: such a window is already unloaded.
    if (!widget || !widget->testAttribute(Qt::WA_DeleteOnClose))
        return nullptr;
    return widget;
}

QWidget* WindowRegistry::window(const QString& name) {
    if (QWidget* loaded = find(name))
        return loaded;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    QWidget* created = (*factory)();
    if (!created)
        return nullptr;
    created->setAttribute(Qt::WA_DeleteOnClose);
    m_loaded.insert(name, created);
    return created;
}

QWidget* WindowRegistry::show(const QString& name) {
    QWidget* widget = window(name);
    if (!widget)
        return nullptr;
    if (widget->isMinimized())
        widget->showNormal();
    else
        widget->show();
    widget->raise();
    widget->activateWindow();
    return widget;
}

void WindowRegistry::unload(const QString& name) {
    if (QWidget* widget = find(name))
        widget->close();
}

void WindowRegistry::unloadAllBut(const QString& name) {
    const QStringList names = m_loaded.keys();
    for (const QString& other : names) {
        if (other != name)
            unload(other);
    }
}

void WindowRegistry::adopt(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_loaded.insert(QString::fromLatin1(window->metaObject()->className()), window);
}
