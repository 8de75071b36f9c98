// The ID3v1 reader over any tag window, and the writer: a record built from
// any fields, and saved into any file, reads back as a record.
#include "FuzzInput.h"
#include "scan/core/Id3v1Tag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const QByteArrayView window(input);
    (void)id3v1::findRecord(window);
    (void)id3v1::readCatalogueTag(window);
    id3v1::TrackTag tag;
    (void)id3v1::readTrackTag(window, tag);

    // Windows-1252 holds every byte: decoding and encoding again is exact.
    const QString text = id3v1::decodeText(window);
    if (id3v1::encodeText(text) != input)
        fuzz::fail("a Windows-1252 text does not encode back to its bytes");

    const QList<QByteArray> fields = fuzz::parts(input, 7);
    id3v1::TagFields values;
    values.title = id3v1::decodeText(fields[0]);
    values.artist = id3v1::decodeText(fields[1]);
    values.album = id3v1::decodeText(fields[2]);
    values.year = id3v1::decodeText(fields[3]);
    values.comment = id3v1::decodeText(fields[4]);
    values.track = QString::fromUtf8(fields[5]);
    values.genreIndex = fields[6].isEmpty() ? -1 : int(std::uint8_t(fields[6][0])) - 1;
    const QByteArray record = id3v1::buildRecord(values);
    if (record.size() != 128 || !record.startsWith("TAG"))
        fuzz::fail("a built record is not 128 bytes starting with TAG");
    id3v1::TrackTag back;
    if (!id3v1::readTrackTag(record, back))
        fuzz::fail("a built record is not found again");

    // Saving into a file of the input's bytes keeps the file's start.
    const QString path = fuzz::writeScratch(QStringLiteral("song.mp3"), input);
    const id3v1::SaveOutcome saved = id3v1::SaveIDTag(path, values);
    if (saved == id3v1::SaveOutcome::Added || saved == id3v1::SaveOutcome::Updated) {
        const std::optional<id3v1::TagWindow> written = id3v1::readTagWindow(path);
        id3v1::TrackTag again;
        if (!written || !id3v1::readTrackTag(written->bytes, again))
            fuzz::fail("a saved tag is not read back");
        const qint64 kept = saved == id3v1::SaveOutcome::Added ? input.size() : input.size() - 128;
        if (written->fileSize != kept + 128)
            fuzz::fail("a saved tag changed the file's length wrongly");
    }
    return 0;
}
