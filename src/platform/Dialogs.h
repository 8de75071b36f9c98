#pragma once

#include <QString>
#include <optional>

/// Message boxes, input boxes, file dialogs, the folder browser and the beep:
/// everything that blocks for the user. Windows never call Qt's dialogs
/// directly, so that every window runs headless under a scripted fake.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, ReplaceAddCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry, Replace, Add };

    struct FileRequest {
        QString title;
        QString initialFolder;
        QString fileName;
        /// Filter in the "description|pattern|description|pattern" form;
        /// several patterns of one entry are separated by ";".
        QString filter;
        /// 1-based index of the filter entry chosen at first.
        int filterIndex = 1;
    };
    struct FileChoice {
        QString path;
        int filterIndex = 1;
    };

    virtual ~Dialogs() = default;

    virtual Answer message(const QString& text, const QString& title, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;
    /// Returns the typed text, or std::nullopt when the user cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
    virtual std::optional<FileChoice> openFile(const FileRequest& request) = 0;
    virtual std::optional<FileChoice> saveFile(const FileRequest& request) = 0;
    virtual std::optional<QString> browseFolder(const QString& title, const QString& initialFolder) = 0;
    virtual void beep() = 0;
};
