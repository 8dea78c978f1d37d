#include "FileDialogFilter.h"

#include <QTest>

class TestFileDialogFilter : public QObject
{
    Q_OBJECT

private slots:
    void becomesQtNameFilters_data();
    void becomesQtNameFilters();
};

void TestFileDialogFilter::becomesQtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilters");
    // Labels keep their own parentheses; Qt reads the patterns from the last pair.
    QTest::newRow("photos")
        << u"Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*"_qs
        << u"Image files (JPEG, BMP ou PNG) (*.jpg *.jpeg *.bmp *.png);;All files (warning!) (*)"_qs;
    QTest::newRow("lists") << u"Text files (*.txt)|*.txt|All files (*)|*"_qs
                           << u"Text files (*.txt) (*.txt);;All files (*) (*)"_qs;
}

void TestFileDialogFilter::becomesQtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilters);
    QCOMPARE(FileDialogFilter::toQtNameFilters(filter), qtFilters);
}

QTEST_APPLESS_MAIN(TestFileDialogFilter)
#include "tst_filedialogfilter.moc"
