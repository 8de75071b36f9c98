#pragma once

#include "platform/Dialogs.h"

/// Dialogs for a run without windows. The commands report every outcome on
/// their own, in one line on standard error, so messages meant for a window
/// are not repeated; every question is answered as if cancelled.
class ConsoleDialogs : public Dialogs {
public:
    Answer message(const QString&, const QString&, Icon, Buttons buttons) override {
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<FileChoice> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<FileChoice> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> browseFolder(const QString&, const QString&) override { return std::nullopt; }
    void beep() override {}
};
