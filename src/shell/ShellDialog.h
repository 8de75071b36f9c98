#pragma once

#include <QCloseEvent>
#include <QDialog>

/// A window of the shell shown without blocking, with a default button
/// (Enter) and a cancel button (Escape). The cancel key, the close box and
/// the buttons all end in close(), so that the window unloads in one way.
class ShellDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

public slots:
    void reject() override { close(); }

protected:
    // QDialog's own close handling would call reject() and so close() again.
    void closeEvent(QCloseEvent* event) override { event->accept(); }
};
