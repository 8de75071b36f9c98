#pragma once

#include "catalogue/core/EngineError.h"
#include "platform/Services.h"

#include <QKeyEvent>
#include <QString>

/// The application's title, on every catalogue message box.
inline const QString kCatalogueTitle = QStringLiteral("Cantabox");

/// Shows an engine failure as the catalogue windows do: its description, no
/// icon, only an OK button.
inline void showEngineError(const QString& description) {
    services().dialogs->message(description, kCatalogueTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

/// Runs a step of a window handler; an engine failure is shown and ends the
/// handler there, leaving the window as far as it got. True when it ran.
template <class Step> bool engineStep(Step step) {
    try {
        step();
        return true;
    } catch (const EngineError& error) {
        showEngineError(error.description());
        return false;
    }
}

/// The keys the catalogue windows answer before their controls.
enum class NavigationKey { None, Close, First, Last, Previous, Next };

inline NavigationKey navigationKeyOf(const QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        return NavigationKey::Close;
    case Qt::Key_End:
        return NavigationKey::Last;
    case Qt::Key_Home:
        return NavigationKey::First;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return control ? NavigationKey::First : NavigationKey::Previous;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return control ? NavigationKey::Last : NavigationKey::Next;
    default:
        return NavigationKey::None;
    }
}
