#include "platform/Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace windows1252 {

namespace {

struct CodePage {
    std::array<char16_t, 256> characters{};
    QHash<char16_t, char> bytes;

    CodePage() {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        const QString text = decoder.isValid() ? decoder.decode(all) : QString();
        for (int b = 0; b < 256; ++b) {
            // A Qt without the code page reads every byte as Latin-1.
            characters[b] = text.size() == 256 ? text.at(b).unicode() : char16_t(b);
            if (b >= 0x80)
                bytes.insert(characters[b], char(b));
        }
    }
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

} // namespace

QChar toChar(unsigned char byte) {
    return QChar(codePage().characters[byte]);
}

QString decode(QByteArrayView bytes) {
    const auto& characters = codePage().characters;
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char ch : bytes)
        *out++ = QChar(characters[static_cast<unsigned char>(ch)]);
    return text;
}

QString decodeUtf8OrWindows1252(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decode(bytes) : text;
}

bool encodeChar(QChar c, char& byte) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        byte = static_cast<char>(u);
        return true;
    }
    const auto found = codePage().bytes.constFind(u);
    if (found == codePage().bytes.cend())
        return false;
    byte = *found;
    return true;
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        char byte = '?';
        encodeChar(c, byte);
        bytes.append(byte);
    }
    return bytes;
}

} // namespace windows1252
