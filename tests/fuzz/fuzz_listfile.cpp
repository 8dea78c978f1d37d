// The list file reader: any bytes give items without line ends, and writing those items and reading them
// back gives the same items.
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
    const QList<QByteArray> items = ListFile::parse(content);
    QByteArray written;
    qsizetype bytes = 0;
    for (const QByteArray &item : items) {
        FUZZ_CHECK(!item.contains('\n') && !item.contains('\r'));
        written += item + '\n';
        bytes += item.size();
    }
    FUZZ_CHECK(bytes <= content.size());
    FUZZ_CHECK(ListFile::parse(written) == items);
    return 0;
}
