// The row of a found file: any file name, any content (tags of every kind
// included), any disk name and type.
#include "FuzzInput.h"
#include "scan/core/AddFileRow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data, size), 4);
    QByteArray name = parts[0];
    name.replace('/', '_');
    if (name.isEmpty() || name == "." || name == ".." || name.size() > 200)
        return 0;
    QByteArray content = parts[3];
    for (qsizetype i = 4; i < parts.size(); ++i)
        content += '\0' + parts[i];
    const QString path = fuzz::writeScratch(QFile::decodeName(name), content);
    const QString volume = QString::fromUtf8(parts[1]);
    const QString ext = QString::fromUtf8(parts[2]).left(4).toUpper();
    const std::optional<ScanRow> row = AddFileRow(path, volume, ext, TagReading::Modern);
    QFile::remove(path);
    if (!row)
        return 0;
    if ((*row)[0] != volume || (*row)[1] != path)
        fuzz::fail("the row does not carry its disk name and path");
    for (int c = 2; c < int(row->size()); ++c)
        if ((*row)[c].contains(QChar(0)) || (*row)[c].contains(u'\''))
            fuzz::fail("a catalogue text kept a NUL or an apostrophe");
    return 0;
}
