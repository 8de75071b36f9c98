// The settings store over any file: whatever it reads, a value it writes is
// the value it then reads, and every other key keeps its value.
#include "FuzzInput.h"
#include "platform/IniStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype cut = input.lastIndexOf('\0');
    const QByteArray content = cut < 0 ? input : input.left(cut);
    const QList<QByteArray> names = fuzz::parts(cut < 0 ? QByteArray() : input.mid(cut + 1), 1)[0].split('=');
    const QString path = fuzz::writeScratch(QStringLiteral("settings.ini"), content);
    IniStore store(path);

    // Section and key names come from the input too; a name the file format
    // cannot hold (a line break, brackets, "=") is not one the program uses.
    const QString section =
        QString::fromUtf8(names.value(0)).simplified().remove(u'[').remove(u']').trimmed();
    const QString key =
        QString::fromUtf8(names.value(1, "key")).simplified().remove(u'=').remove(u'[').trimmed();
    if (section.isEmpty() || key.isEmpty() || key.startsWith(u';') || key.startsWith(u'#'))
        return 0;
    const QString value = QString::fromUtf8(names.value(2, "value"));
    const IniStore::KeyValues before = store.values(section);
    (void)store.value(section, key);
    if (!store.setValue(section, key, value))
        return 0;
    if (store.value(section, key) != value)
        fuzz::fail("a written value does not read back");
    for (const auto& [otherKey, otherValue] : before) {
        if (otherKey.compare(key, Qt::CaseInsensitive) != 0 && store.value(section, otherKey) != otherValue)
            fuzz::fail("writing one key changed another");
    }
    return 0;
}
