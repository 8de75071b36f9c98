#include "player/core/PlayerSettings.h"

#include "platform/AppSettings.h"

#include <QHash>
#include <cctype>
#include <cmath>

PlayerSettings& playerSettings() {
    static PlayerSettings settings;
    return settings;
}

double leadingNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i])))
        ++i;
    if (i < bytes.size() && bytes[i] == '.') {
        ++i;
        while (i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i])))
            ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && bytes[digitsStart] == '.'))
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < bytes.size() && (bytes[i] == 'e' || bytes[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < bytes.size() && (bytes[j] == '+' || bytes[j] == '-'))
            ++j;
        if (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j]))) {
            while (j < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[j])))
                ++j;
            i = j;
        }
    }
    return bytes.mid(start, i - start).toDouble();
}

std::optional<int> roundToInt16(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // default mode: half to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<int> toInt16(const QString& text) {
    return roundToInt16(leadingNumber(text));
}

QString PlayerSettings::get(const QString& key, const QString& defaultValue) {
    return AppSettings::GetSetting(QLatin1String(kApp), QLatin1String(kSection), key, defaultValue);
}

void PlayerSettings::put(const QString& key, const QString& value) {
    AppSettings::SaveSetting(QLatin1String(kApp), QLatin1String(kSection), key, value);
}

QString PlayerSettings::intText(int value, bool leadingBlank) {
    const QString digits = QString::number(value);
    return leadingBlank && value >= 0 ? QLatin1Char(' ') + digits : digits;
}

namespace {

/// The stored section, read once; keys compare without regard to case.
class StoredSection {
public:
    StoredSection() {
        for (const auto& [key, value] : AppSettings::GetAllSettings(QLatin1String(PlayerSettings::kApp),
                                                                    QLatin1String(PlayerSettings::kSection)))
            m_values.insert(key.toLower(), value);
    }
    QString text(const QString& key, const QString& defaultValue) const {
        return m_values.value(key.toLower(), defaultValue);
    }
    // A stored number outside the 16-bit range cannot be held; such a value
    // falls back to the default rather than stopping the player's start.
    int number(const QString& key, int defaultValue) const {
        const auto found = m_values.constFind(key.toLower());
        return found == m_values.constEnd() ? defaultValue : toInt16(*found).value_or(defaultValue);
    }

private:
    QHash<QString, QString> m_values;
};

struct IntKey {
    const char* name;
    int PlayerSettings::*field;
    bool leadingBlank;
};

struct TextKey {
    const char* name;
    QString PlayerSettings::*field;
};

// In the order the player writes them at close.
constexpr IntKey kIntKeys[] = {
    {"WinOnTop", &PlayerSettings::WinOnTop, true},
    {"WinSnap", &PlayerSettings::WinSnap, true},
    {"WinSavePos", &PlayerSettings::WinSavePos, true},
    {"Auto", &PlayerSettings::Auto, true},
    {"Snooze", &PlayerSettings::Snooze, true},
    {"SnoozeMode", &PlayerSettings::SnoozeMode, true},
    {"SnoozeHide", &PlayerSettings::SnoozeHide, true},
    {"SnoozeStop", &PlayerSettings::SnoozeStop, true},
    {"StartMd", &PlayerSettings::StartMd, true},
    {"StartMin", &PlayerSettings::StartMin, true},
    {"TimeFmt", &PlayerSettings::TimeFmt, true},
    {"ClearPLFirst", &PlayerSettings::ClearPLFirst, false},
    {"AutoPlay", &PlayerSettings::AutoPlay, false},
    {"PBOverlap", &PlayerSettings::PBOverlap, false},
    {"ScrollName", &PlayerSettings::ScrollName, false},
    {"UseTagCover", &PlayerSettings::UseTagCover, false},
    {"FriendlyNames", &PlayerSettings::FriendlyNames, false},
};

constexpr TextKey kTextKeys[] = {
    {"Skin", &PlayerSettings::Skin},
    {"SkinPath", &PlayerSettings::SkinPath},
    {"SkinImport", &PlayerSettings::SkinImport},
    {"SnoozeTime", &PlayerSettings::SnoozeTime},
    {"StartFile", &PlayerSettings::StartFile},
    {"VisPLPath", &PlayerSettings::VisPLPath},
    {"ValidExt", &PlayerSettings::ValidExt},
};

} // namespace

void PlayerSettings::read() {
    // Defaults of the table; PBOverlap keeps the value held now.
    const PlayerSettings defaults;
    const StoredSection stored;
    Path = stored.text(QStringLiteral("Path"), defaults.Path);
    for (const TextKey& key : kTextKeys)
        this->*key.field = stored.text(QLatin1String(key.name), defaults.*key.field);
    for (const IntKey& key : kIntKeys) {
        const int fallback = key.field == &PlayerSettings::PBOverlap ? PBOverlap : defaults.*key.field;
        this->*key.field = stored.number(QLatin1String(key.name), fallback);
    }
}

void PlayerSettings::write() const {
    QList<std::pair<QString, QString>> values;
    for (const TextKey& key : kTextKeys)
        values.append({QLatin1String(key.name), this->*key.field});
    for (const IntKey& key : kIntKeys)
        values.append({QLatin1String(key.name), intText(this->*key.field, key.leadingBlank)});
    AppSettings::SaveSettings(QLatin1String(kApp), QLatin1String(kSection), values);
}
