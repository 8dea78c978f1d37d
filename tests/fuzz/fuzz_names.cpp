// The name rules and the case-insensitive comparison under a UTF-8 locale. The input is cut at its first
// two NULs into a path and two more texts; each rule's promises are checked.
#include "CaseInsensitiveMatcher.h"
#include "FileNames.h"
#include "FuzzCheck.h"
#include "Renamer.h"

#include <QList>

#include <clocale>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A system without C.UTF-8 still runs the target, under the plain C locale.
    if (!std::setlocale(LC_ALL, "C.UTF-8"))
        std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // Each NUL splits the input. QList::value returns an empty array for a missing part, so an
    // input without a NUL leaves other and third empty. Anything after a third NUL is ignored.
    const QList<QByteArray> parts = input.split('\0');
    const QByteArray path = parts.value(0);
    const QByteArray other = parts.value(1);
    const QByteArray third = parts.value(2);

    const QByteArray folder = FileNames::folderOf(path);
    const QByteArray extension = FileNames::extensionOf(path);
    const QByteArray baseName = FileNames::baseNameOf(path);
    FUZZ_CHECK(path.startsWith(folder));
    FUZZ_CHECK(folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\'));
    FUZZ_CHECK(path.endsWith(extension));
    FUZZ_CHECK(extension.isEmpty()
               || (extension.startsWith('.') && !extension.contains('/') && !extension.contains('\\')));
    // The picture extension is the extension without its dot: ".jpg" gives "jpg", and an empty
    // extension gives an empty one.
    FUZZ_CHECK(FileNames::pictureExtensionOf(path) == extension.mid(1));
    FUZZ_CHECK(!baseName.contains('/') && path.contains(baseName));
    // The displayed form may exceed 4096 bytes only when the path itself does.
    FUZZ_CHECK(FileNames::forDisplay(path).size() <= 4096 || path.size() > 4096);
    FUZZ_CHECK(FileNames::forEditBox(path, 100).size() <= 100);

    const NameParts name { folder, other, baseName, third, extension };
    // A count of 0 adds no suffix, while 12 puts "_12" before the extension: "a/", "x", "b", "y",
    // ".c" give "a/xby_12.c".
    FUZZ_CHECK(Renamer::candidate(name, 0) == folder + other + baseName + third + extension);
    const QByteArray counted = Renamer::candidate(name, 12);
    FUZZ_CHECK(counted == folder + other + baseName + third + "_12" + extension);

    const CaseInsensitiveMatcher matcher;
    FUZZ_CHECK(matcher.equal(path, path));
    FUZZ_CHECK(matcher.equal(path, other) == matcher.equal(other, path));
    // Texts that compare equal must hash equal, or a hash table keyed by this matcher would keep
    // duplicates.
    if (matcher.equal(path, other))
        FUZZ_CHECK(matcher.hash(path) == matcher.hash(other));
    // Upper-casing either keeps the text equal, and then also the hash, or the matcher does not
    // count the two as equal.
    FUZZ_CHECK(matcher.hash(path) == matcher.hash(matcher.upperCased(path))
               || !matcher.equal(path, matcher.upperCased(path)));
    return 0;
}
