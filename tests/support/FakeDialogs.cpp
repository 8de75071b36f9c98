#include "FakeDialogs.h"

#include <gtest/gtest.h>

Dialogs::Answer FakeDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    const Message call{text, title, icon, buttons};
    messages.append(call);
    if (onMessage)
        onMessage(call);
    if (buttons == Buttons::Ok)
        return answers.isEmpty() ? Answer::Ok : answers.dequeue();
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: " << title.toStdString() << ": " << text.toStdString();
        return Answer::Cancel;
    }
    return answers.dequeue();
}

std::optional<QString> FakeDialogs::input(const QString& prompt, const QString& title,
                                          const QString& defaultText) {
    inputCalls.append(Input{prompt, title, defaultText});
    if (inputs.isEmpty()) {
        ADD_FAILURE() << "unexpected input box: " << title.toStdString() << ": " << prompt.toStdString();
        return std::nullopt;
    }
    return inputs.dequeue();
}

std::optional<Dialogs::FileChoice> FakeDialogs::openFile(const FileRequest& request) {
    fileCalls.append(FileCall{false, request});
    if (files.isEmpty()) {
        ADD_FAILURE() << "unexpected open dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    return files.dequeue();
}

std::optional<Dialogs::FileChoice> FakeDialogs::saveFile(const FileRequest& request) {
    fileCalls.append(FileCall{true, request});
    if (files.isEmpty()) {
        ADD_FAILURE() << "unexpected save dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    return files.dequeue();
}

std::optional<QString> FakeDialogs::browseFolder(const QString& title, const QString& initialFolder) {
    Q_UNUSED(initialFolder);
    folderCalls.append(title);
    if (folders.isEmpty()) {
        ADD_FAILURE() << "unexpected folder browser: " << title.toStdString();
        return std::nullopt;
    }
    return folders.dequeue();
}
