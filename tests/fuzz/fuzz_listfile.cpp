// The list file reader: any bytes give items without line ends, or are refused as no list; and writing
// items that a list file can hold and reading them back gives the same items.
#include "FuzzCheck.h"
#include "ListFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<QByteArray>> items = ListFile::parse(content);
    if (!items)
        return 0; // not a list file: refused as a whole
    const bool utf16 = content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF");
    QByteArray written;
    qsizetype bytes = 0;
    for (const QByteArray &item : *items) {
        FUZZ_CHECK(!item.contains('\n') && !item.contains('\r') && !item.contains('\0'));
        FUZZ_CHECK(item.size() <= ListFile::LongestLine);
        written += item + '\n';
        bytes += item.size();
    }
    // Bytes are taken as they stand; only text converted from UTF-16 may grow.
    FUZZ_CHECK(utf16 || bytes <= content.size());
    if (!ListFile::firstUnwritable(*items))
        FUZZ_CHECK(ListFile::parse(written) == items);
    return 0;
}
