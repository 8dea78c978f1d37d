#include "NameRules.h"

#include "FileNames.h"

#include <QCoreApplication>

namespace NameRules {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(NameRules)
};

} // namespace

QString whyNotInItsFolder(const QByteArray &fileName)
{
    // A "/" would put the photo into another folder, an existing one at that: the rename must never leave
    // the photo's own.
    if (fileName.contains('/'))
        return Text::tr("A file name cannot hold \"/\": \"%1\" would move the photo out of its folder.")
            .arg(FileNames::forDisplay(fileName));
    if (fileName.contains('\0'))
        return Text::tr("A file name cannot hold the NUL character.");
    if (fileName == "." || fileName == "..")
        return Text::tr("\"%1\" cannot be a file name: it stands for a folder.")
            .arg(FileNames::forDisplay(fileName));
    return {};
}

NameParts withDateTaken(NameParts parts, const std::optional<QDate> &taken, bool spaceToUnderscore)
{
    if (taken)
        parts.prefix.prepend(taken->toString(u"yyyy-MM-dd"_qs).toLatin1() + (spaceToUnderscore ? '_' : ' '));
    return parts;
}

QString typedIntoName(const QString &typed, bool spaceToUnderscore)
{
    // Only the plain space, not the other blanks Unicode knows.
    if (spaceToUnderscore && typed == u" ")
        return QStringLiteral("_");
    return typed;
}

} // namespace NameRules
