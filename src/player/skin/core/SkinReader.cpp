#include "player/skin/core/SkinReader.h"

#include "player/core/PlayerSettings.h"

namespace {

struct ControlKind {
    char letter;
    int numbers;
    int texts;
    int maxIndex;
    /// The element is ignored when W (number 2) or H (number 3) is below 1.
    bool sizeTest;
    /// The size test runs before the range test (an out-of-range element of
    /// zero size is ignored silently).
    bool sizeFirst;
    /// An index above the range is named in the end-of-load message.
    bool listed;
};

// Fields after the token: numbers first, then texts, in file order.
constexpr ControlKind kControls[] = {
    {'B', 6, 2, 50, true, false, true},  // X Y W H PX PY, Key Tip (+ Link)
    {'L', 8, 2, 20, true, true, true},   // X Y W H R G B FontSize, FontName Tip
    {'D', 10, 1, 6, false, false, true}, // X Y SX SY CW CH SepW Font Gap Length, Tip
    {'S', 8, 1, 4, false, false, true},  // X Y TravelX TravelY SX SY W H, Tip
    {'I', 8, 1, 16, true, true, true},   // X Y W H R G B Shape, Tip
    {'X', 11, 2, 1, true, false, true},  // X Y W H R G B R2 G2 B2 FontSize, FontName Tip
    {'C', 4, 1, 1, true, false, false},  // X Y W H, Tip
};

const ControlKind* controlKind(QChar letter) {
    for (const ControlKind& kind : kControls) {
        if (letter == QLatin1Char(kind.letter))
            return &kind;
    }
    return nullptr;
}

} // namespace

QList<QList<QPoint>> SkinOutline::polygons() const {
    if (vertexCount <= 0 || vertexIndex != vertexCount)
        return {};
    if (!multi)
        return {Points.mid(0, vertexCount)};
    QList<QList<QPoint>> result;
    qsizetype next = 0;
    for (int i = 0; i + 1 < PolyCounts.size(); ++i) {
        const int count = std::max(0, PolyCounts[i]);
        result.append(Points.mid(next, count));
        next += count;
    }
    return result;
}

std::optional<int> SkinReader::number() {
    const std::optional<QString> field = m_stream.next();
    if (!field)
        return std::nullopt;
    return toInt16(*field);
}

std::optional<QString> SkinReader::text() {
    return m_stream.next();
}

bool SkinReader::readHeader() {
    const std::optional<QString> header = m_stream.next();
    return header && *header == QLatin1String("Rondel Skin");
}

std::optional<SkinLayout> SkinReader::readLayout() {
    SkinLayout layout;
    const std::optional<QString> info = m_stream.wholeLine();
    if (!info)
        return std::nullopt;
    layout.info = *info;
    for (QSize& size : layout.sizes) {
        const std::optional<int> width = number();
        const std::optional<int> height = number();
        if (!width || !height)
            return std::nullopt;
        size = QSize(*width, *height);
    }
    const std::optional<QString> main = text();
    const std::optional<QString> resource = text();
    if (!main || !resource)
        return std::nullopt;
    layout.main = *main;
    layout.resource = *resource;
    layout.importMode = layout.main == QLatin1String("*");
    if (layout.importMode) {
        const std::optional<QString> filter = text();
        const std::optional<QString> file = text();
        if (!filter || !file)
            return std::nullopt;
        layout.importFilter = *filter;
        layout.importFile = *file;
    }
    return layout;
}

std::optional<SkinOptions> SkinReader::readOptions() {
    std::array<int, 8> values{};
    for (int& value : values) {
        const std::optional<int> read = number();
        if (!read)
            return std::nullopt;
        value = *read;
    }
    return SkinOptions{values[0], values[1]};
}

SkinElements SkinReader::readElements(const std::function<bool(const QString&)>& pictureExists) {
    m_pictureExists = &pictureExists;
    SkinElements out;
    while (!m_stream.atEnd()) {
        const QString token = *m_stream.next();
        const QChar letter = token.isEmpty() ? QChar() : token.front();
        const std::optional<int> index = toInt16(token.mid(1));
        if (!index) {
            out.abandoned = true;
            break;
        }
        if (letter == QLatin1Char(':') && token.mid(1) == m_skipLabel)
            m_skipLabel.clear();
        if (letter == QLatin1Char('E'))
            break;
        if (m_skipLabel.isEmpty() && !readElement(letter, *index, token, out)) {
            out.abandoned = true;
            break;
        }
    }
    m_pictureExists = nullptr;
    return out;
}

// False when the element could not be read to its end.
bool SkinReader::readElement(QChar letter, int index, const QString& token, SkinElements& out) {
    if (controlKind(letter))
        return readControl(letter, index, token, out);
    switch (letter.unicode()) {
    case 'R':
    case 'W':
    case 'Z':
    case 'U':
        return readPicture(letter, index, token, out);
    case 'N':
    case 'M':
    case 'P':
        return readOutline(letter, index, out);
    case '?': {
        const std::optional<QString> label = text();
        if (!label)
            return false;
        if (index == m_loadResult)
            m_skipLabel = *label;
        return true;
    }
    case ';':
        m_stream.restOfLine();
        return true;
    case '/': {
        // The text after the slash; a field that ended at a comma continues
        // with the rest of its line.
        QString line = token.mid(1).trimmed();
        const QString rest = m_stream.restOfLine();
        if (!rest.isNull() && !rest.isEmpty())
            line = line.isEmpty() ? rest : line + QLatin1Char(',') + rest;
        out.descriptionLines.append(line);
        return true;
    }
    default:
        return true; // unknown letters, ":" and the empty token are skipped on their own
    }
}

bool SkinReader::readNumbers(SkinElement& element, int count) {
    for (int i = 0; i < count; ++i) {
        const std::optional<int> value = number();
        if (!value)
            return false;
        element.numbers.append(*value);
    }
    return true;
}

bool SkinReader::readControl(QChar letter, int index, const QString& token, SkinElements& out) {
    const ControlKind& kind = *controlKind(letter);
    SkinElement element{letter, index, {}, {}};
    if (!readNumbers(element, kind.numbers))
        return false;
    int texts = kind.texts;
    if (letter == QLatin1Char('B') && (index == 49 || index == 50))
        ++texts;
    for (int i = 0; i < texts; ++i) {
        const std::optional<QString> field = text();
        if (!field)
            return false;
        element.texts.append(*field);
    }
    if (index < 0)
        return false;
    const bool sized = !kind.sizeTest || (element.number(2) >= 1 && element.number(3) >= 1);
    if (kind.sizeFirst && !sized)
        return true;
    if (index > kind.maxIndex) {
        if (kind.listed)
            out.missing += QLatin1Char(' ') + token;
        return true;
    }
    if (index == 0 || !sized)
        return true;
    out.elements.append(element);
    return true;
}

bool SkinReader::readPicture(QChar letter, int index, const QString& token, SkinElements& out) {
    SkinElement element{letter, index, {}, {}};
    int maxIndex = 1;
    if (letter == QLatin1Char('R')) {
        const std::optional<QString> file = text();
        if (!file)
            return false;
        element.texts.append(*file);
        maxIndex = 2;
    } else if (letter == QLatin1Char('W')) {
        if (!readNumbers(element, 2))
            return false;
    } else if (letter == QLatin1Char('Z')) {
        if (!readNumbers(element, 6))
            return false;
    } else {
        out.elements.append(element); // "U"
        return true;
    }
    if (index < 0)
        return false;
    if (index > maxIndex) {
        out.missing += QLatin1Char(' ') + token;
        return true;
    }
    if (letter == QLatin1Char('R'))
        m_loadResult = (*m_pictureExists)(element.text(0)) ? 1 : 0;
    out.elements.append(element);
    return true;
}

bool SkinReader::readOutline(QChar letter, int index, SkinElements& out) {
    SkinOutline& outline = out.outline;
    if (letter == QLatin1Char('P')) {
        if (outline.vertexIndex < outline.vertexCount) {
            const std::optional<int> y = number();
            if (!y)
                return false;
            outline.Points[outline.vertexIndex] = QPoint(index, *y);
            ++outline.vertexIndex;
        }
        return true;
    }
    outline.vertexCount = index;
    outline.Points = QList<QPoint>(std::max(0, index + 2));
    if (letter == QLatin1Char('M')) {
        const std::optional<int> count = number();
        if (!count || *count < 0)
            return false;
        outline.PolyCounts = QList<int>(*count + 1);
        for (int i = 0; i < *count; ++i) {
            const std::optional<int> vertices = number();
            if (!vertices)
                return false;
            outline.PolyCounts[i] = *vertices;
        }
        outline.multi = true;
    }
    return true;
}
