/*
 * Checks FileDialogFilter, which turns filters written as label|patterns pairs (patterns split by
 * semicolons) into Qt name filters joined by ";;". It widens each letter of a pattern into a
 * bracket holding both of its cases. The second test picks one entry by index and runs its
 * patterns through fnmatch, as the desktop's dialogs do, to show that either case of an extension
 * matches and other extensions do not.
 */
#include "FileDialogFilter.h"

#include <QTest>

#include <fnmatch.h>

#include <algorithm>

class TestFileDialogFilter : public QObject
{
    Q_OBJECT

private slots:
    void becomesQtNameFilters_data();
    void becomesQtNameFilters();
    void patternsMatchEitherCaseWhereCaseCounts();
};

void TestFileDialogFilter::becomesQtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilters");
    // Labels keep their own parentheses; Qt reads the patterns from the last pair.
    // Every letter matches both its cases, with any dialog: a phone's IMG_0001.JPG is a JPEG too.
    QTest::newRow("photos")
        << u"Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*"_qs
        << u"Image files (JPEG, BMP ou PNG) (*.[jJ][pP][gG] *.[jJ][pP][eE][gG] *.[bB][mM][pP] "
           u"*.[pP][nN][gG]);;"
           "All files (warning!) (*)"_qs;
    QTest::newRow("lists") << u"Text files (*.txt)|*.txt|All files (*)|*"_qs
                           << u"Text files (*.txt) (*.[tT][xX][tT]);;All files (*) (*)"_qs;
    // "*.JP2" gives the same bracketed pattern as "*.jp2", so it appears once; digits are left as
    // they stand.
    QTest::newRow("both cases given, digits")
        << u"Pictures|*.jp2;*.JP2;*.3fr"_qs << u"Pictures (*.[jJ][pP]2 *.3[fF][rR])"_qs;
}

void TestFileDialogFilter::becomesQtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilters);
    QCOMPARE(FileDialogFilter::toQtNameFilters(filter), qtFilters);
}

void TestFileDialogFilter::patternsMatchEitherCaseWhereCaseCounts()
{
    // The desktop's dialogs match patterns as fnmatch does, letter case counting.
    const QString entry = FileDialogFilter::qtNameFilterAt(u"Text|*.txt|Photos|*.jpg;*.heic"_qs, 1);
    QCOMPARE(entry, u"Photos (*.[jJ][pP][gG] *.[hH][eE][iI][cC])"_qs);
    // The patterns sit between the first '(' and the closing one, separated by single spaces; this
    // works because the label "Photos" has no parentheses.
    const QStringList patterns = entry.mid(entry.indexOf(u'(') + 1).chopped(1).split(u' ');
    const auto matches = [&](const char *name) {
        return std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString &pattern) {
            // Flags 0: letter case counts, so only the brackets let upper and lower case match.
            return ::fnmatch(pattern.toUtf8().constData(), name, 0) == 0;
        });
    };
    for (const char *name : { "IMG_0001.JPG", "img_0001.jpg", "IMG_0002.Heic" })
        QVERIFY2(matches(name), name);
    for (const char *name : { "IMG_0001.PNG", "notes.txt" })
        QVERIFY2(!matches(name), name);
    // "Text|*.txt" has a single entry at index 0, so index 3 gives an empty string.
    QVERIFY(FileDialogFilter::qtNameFilterAt(u"Text|*.txt"_qs, 3).isEmpty());
}

QTEST_APPLESS_MAIN(TestFileDialogFilter)
#include "tst_filedialogfilter.moc"
