#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// The field stream of a skin control file. A field ends at a comma or at the
/// end of a line; a field in double quotes may hold commas; blanks around an
/// unquoted field are dropped. Lines matter only where a whole line is read.
class SkinFieldStream {
public:
    /// Bytes are taken as UTF-8 when they are valid UTF-8, else as
    /// Windows-1252.
    explicit SkinFieldStream(const QByteArray& bytes);

    /// True when nothing but blanks and line ends is left.
    bool atEnd() const;
    /// The next field; std::nullopt when the file has ended.
    std::optional<QString> next();
    /// The rest of the line after the field last read, when that field
    /// ended at a comma; "" when it ended the line.
    QString restOfLine();
    /// The next whole line (the rest of the current one when the field last
    /// read ended at a comma).
    std::optional<QString> wholeLine();

    static QString decode(const QByteArray& bytes);

private:
    void skipBlanks();
    QString readUnquoted();
    QString readQuoted();
    void finishField();

    QString m_text;
    qsizetype m_pos = 0;
    bool m_midLine = false;
};
