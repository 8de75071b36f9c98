#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <optional>

/// Records every dialog call; answers come from queues the test fills. A call
/// with no queued answer fails the test (and answers Cancel / nothing), so an
/// unexpected dialog never hangs a test.
class FakeDialogs : public Dialogs {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
    };
    struct FileCall {
        bool save;
        FileRequest request;
    };

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<FileChoice> openFile(const FileRequest& request) override;
    std::optional<FileChoice> saveFile(const FileRequest& request) override;
    std::optional<QString> browseFolder(const QString& title, const QString& initialFolder) override;
    void beep() override { ++beeps; }

    /// Message boxes with only an OK button need no queued answer.
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;
    /// std::nullopt cancels the dialog.
    QQueue<std::optional<FileChoice>> files;
    QQueue<std::optional<QString>> folders;

    QList<Message> messages;
    QList<Input> inputCalls;
    QList<FileCall> fileCalls;
    QList<QString> folderCalls;
    int beeps = 0;

    /// Called while a message box is "open", before it returns (for tests
    /// that look at the state at that moment).
    std::function<void(const Message&)> onMessage;
};
