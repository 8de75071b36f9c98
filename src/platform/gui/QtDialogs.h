#pragma once

#include "platform/Dialogs.h"

/// Qt's message boxes and dialogs behind the Dialogs interface.
class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;
    std::optional<QString> browseFolder(const QString& title, const QString& initialFolder) override;
    void beep() override;

    /// "Desc|*.a;*.b|Desc2|*.c" -> {"Desc (*.a *.b)", "Desc2 (*.c)"}; a
    /// description that ends in its patterns already is kept as it is.
    static QStringList toQtFilters(const QString& filter);
};
