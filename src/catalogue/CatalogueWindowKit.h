#pragma once

#include "catalogue/core/EngineError.h"
#include "platform/Services.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStyle>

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

/// A button with the objectName the tests and the keys look for.
inline QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

/// A navigation button: a standard picture, no caption, never the default.
inline QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap picture,
                                  const QString& accessibleName) {
    auto* b = namedButton(parent, name, QString());
    b->setIcon(parent->style()->standardIcon(picture));
    b->setAccessibleName(accessibleName);
    b->setAutoDefault(false);
    return b;
}

/// The status strip both catalogue windows share: First and Previous, the
/// status label, Next and Last.
struct NavigationStrip {
    QWidget* picStatBox;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QLabel* lblStatus;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
};
NavigationStrip makeNavigationStrip(QWidget* window);
