#pragma once

#include <QString>
#include <optional>

/// The player's settings: one process-wide value per key of section "config"
/// of application "rondelpro". The values outlive the player window; the
/// store is read when the window is created and written when it closes.
///
/// Integer settings are 16-bit: read as the leading number of the text
/// (nothing numeric gives 0), rounded. The flags and modes (WinOnTop, Auto,
/// StartMd, TimeFmt...) are written with a leading blank before a
/// non-negative number (" 1"); the other numbers without.
struct PlayerSettings {
    static constexpr const char* kApp = "rondelpro";
    static constexpr const char* kSection = "config";

    QString Path;
    int WinOnTop = 0;
    int WinSnap = 0;
    int WinSavePos = 0;
    int Auto = 0;
    int Snooze = 0;
    int SnoozeMode = 0;
    QString SnoozeTime = QStringLiteral("23:59");
    int SnoozeHide = 0;
    /// 1: the off action (an off time, the snooze) also stops playback, after
    /// fading the volume out over its last ten seconds.
    int SnoozeStop = 0;
    int StartMd = 0;
    int StartMin = 0;
    QString StartFile;
    QString Skin;
    QString SkinPath;
    QString SkinImport;
    int TimeFmt = 0;
    QString VisPLPath;
    int ClearPLFirst = 0;
    int AutoPlay = 0;
    // A newcomer who drops a folder of music on the player expects to see it
    // listed; an empty list stored by the user still adds nothing.
    QString ValidExt = QStringLiteral("MP3 MP2 WAV OGG FLAC M4A AAC WMA MID MOD XM S3M IT");
    int PBOverlap = 0;
    int ScrollName = 0;
    int UseTagCover = 0;
    int FriendlyNames = 1;

    /// Reads every key of the table; a missing key reads as its default
    /// (PBOverlap: the value held now).
    void read();
    /// Writes the keys that the player saves at close (every key but Path,
    /// which the file dialogs save themselves).
    void write() const;

    /// Reads and writes one key of the player's section.
    static QString get(const QString& key, const QString& defaultValue = {});
    static void put(const QString& key, const QString& value);
    /// A 16-bit setting as text: " 1" with a leading blank, "1" without.
    static QString intText(int value, bool leadingBlank);
};

/// The settings in force for this run of the program.
PlayerSettings& playerSettings();

/// The leading number of a text (blanks skipped, sign, digits, a
/// decimal part, an exponent); 0 when the text starts with no number.
double leadingNumber(const QString& text);

/// The leading number rounded to a 16-bit integer, halves to even (settings
/// written as "2.5" read as 2); std::nullopt when it lies outside -32768..32767.
std::optional<int> toInt16(const QString& text);
std::optional<int> roundToInt16(double value);
