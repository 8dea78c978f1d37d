#include "AboutDialog.h"
#include "MainWindowFixture.h"
#include "ProgramInfo.h"
#include "SystemDesktop.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

// Runs once for each scale of the screen that ctest gives it (QT_SCALE_FACTOR), on a 3840 x 2160 screen.
namespace {

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString sizeText(QSize size)
{
    return u"%1 x %2"_qs.arg(size.width()).arg(size.height());
}

/// The room the control's text needs, and the room the control gives it, as the style draws it.
std::pair<QSize, QSize> textAndRoom(const QWidget *control)
{
    const QFontMetrics metrics = control->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const QSize room = label->contentsRect()
                               .marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(),
                                                        label->margin()))
                               .size();
        if (label->wordWrap())
            return { QSize(room.width(), label->heightForWidth(label->width())), label->size() };
        const int flags = Qt::TextExpandTabs | (label->buddy() ? Qt::TextShowMnemonic : 0);
        return { metrics.size(flags, label->text()), room };
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            text.rwidth() += button->iconSize().width() + 4;
        return { text,
                 button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size() };
    }
    // An edit box: a line of text, and the pixel above and below it that QLineEdit keeps, inside the frame.
    const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    return { QSize(0, metrics.height() + 2),
             control->rect().marginsRemoved({ frame, frame, frame, frame }).size() };
}

bool isControl(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget);
}

/// What the user cannot read whole in the window: a text larger than its control, two controls over one
/// another, a control outside the window. One line for each; empty when everything shows.
QStringList faultsOf(QWidget &window)
{
    QStringList faults;
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->isVisibleTo(&window) && isControl(widget))
            controls.append(widget);
    }
    for (QWidget *control : controls) {
        const auto [text, room] = textAndRoom(control);
        if (text.width() > room.width() || text.height() > room.height())
            faults.append(u"%1: its text needs %2, it gives %3"_qs.arg(nameOf(control), sizeText(text),
                                                                       sizeText(room)));
        const QRect place(control->mapTo(&window, QPoint()), control->size());
        if (!window.rect().contains(place))
            faults.append(u"%1: outside the window"_qs.arg(nameOf(control)));
        for (QWidget *other : controls) {
            if (other != control && other->parentWidget() == control->parentWidget() && other < control
                && other->geometry().intersects(control->geometry()))
                faults.append(u"%1 and %2 overlap"_qs.arg(nameOf(control), nameOf(other)));
        }
    }
    return faults;
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void theScaleAskedIsInEffect();
    void init();
    void cleanup();

    void theWindowShowsEveryText_data();
    void theWindowShowsEveryText();
    void theAboutBoxShowsEveryText_data();
    void theAboutBoxShowsEveryText();
    void theMessageBoxesShowEveryText_data();
    void theMessageBoxesShowEveryText();
    void theDefaultFontKeepsTheDesignedPlaces();

private:
    QFont m_defaultFont;
};

void TestTextsFit::theScaleAskedIsInEffect()
{
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_qs).toDouble();
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), asked);
}

void TestTextsFit::init()
{
    m_defaultFont = QApplication::font();
}

void TestTextsFit::cleanup()
{
    QApplication::setFont(m_defaultFont);
}

namespace {

// Each language at each size of the desktop's font, DejaVu Sans as Debian and GNOME give it.
void addLanguagesAndSizes()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("points");
    for (const QString &language : { u"C"_qs, u"pt_BR"_qs, u"es"_qs, u"fr"_qs, u"de"_qs }) {
        for (int points = 9; points <= 12; ++points)
            QTest::newRow(qPrintable(u"%1 %2 pt"_qs.arg(language).arg(points))) << language << points;
    }
}

// DejaVu Sans comes with fonts-dejavu-core, which the project installs: the sizes are measured in it, not in
// whatever the system would put in its place.
void useFont(int points)
{
    const QFont font(u"DejaVu Sans"_qs, points);
    if (QFontInfo(font).family() != u"DejaVu Sans"_qs)
        QTest::qFail("DejaVu Sans is not installed (fonts-dejavu-core)", __FILE__, __LINE__);
    QApplication::setFont(font);
}

} // namespace

void TestTextsFit::theWindowShowsEveryText_data()
{
    addLanguagesAndSizes();
}

void TestTextsFit::theWindowShowsEveryText()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    const Translations translations { QLocale(language) };
    useFont(points);
    MainWindowFixture fixture;
    QCOMPARE(fixture.child<QLabel>("prefixLabel")->font().pointSize(), points);
    const QStringList faults = faultsOf(fixture.window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The window cannot be made so small that the panel is cut off.
    fixture.window.resize(fixture.window.minimumSize());
    QCoreApplication::processEvents();
    const QStringList smallest = faultsOf(fixture.window);
    QVERIFY2(smallest.isEmpty(), qPrintable(smallest.join(u'\n')));
}

void TestTextsFit::theAboutBoxShowsEveryText_data()
{
    addLanguagesAndSizes();
}

void TestTextsFit::theAboutBoxShowsEveryText()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    const Translations translations { QLocale(language) };
    useFont(points);
    MainWindowFixture fixture;
    AboutDialog &about = fixture.window.aboutDialog();
    about.setTexts(ProgramInfo::applicationName(),
                   ProgramInfo::applicationName() + u' ' + ProgramInfo::versionText());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QStringList faults = faultsOf(about);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Below the picture, the lines in their order.
    const auto line = [&about](const char *name) {
        return about.findChild<QLabel *>(QLatin1StringView(name))->geometry();
    };
    QVERIFY(line("nameAndVersionLabel").top() > line("pictureLabel").bottom());
    QVERIFY(line("makerLabel").top() > line("nameAndVersionLabel").bottom());
    QVERIFY(line("homePageLabel").top() > line("makerLabel").bottom());
    QVERIFY(line("madeInLabel").top() > line("makerLabel").bottom());
    about.hide();
}

void TestTextsFit::theMessageBoxesShowEveryText_data()
{
    addLanguagesAndSizes();
}

void TestTextsFit::theMessageBoxesShowEveryText()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    const Translations translations { QLocale(language) };
    useFont(points);
    MainWindowFixture fixture;
    // The three kinds: a failure (the web page that could not be opened), the rename refused with its long
    // text, and the notice at the end of the list.
    fixture.desktop.openUrlSucceeds = false;
    fixture.window.findChild<QAction *>(u"homePageAction"_qs)->trigger();
    fixture.addImages({ fixture.photo("a.png", Qt::red) });
    QLineEdit *nameBox = fixture.box("nameEdit");
    nameBox->selectAll();
    QTest::keyClicks(nameBox, u"no/where"_qs);
    QTest::keyClick(nameBox, Qt::Key_Return);
    nameBox->selectAll();
    QTest::keyClicks(nameBox, u"beach"_qs);
    QTest::keyClick(nameBox, Qt::Key_Return);
    QTRY_COMPARE(fixture.desktop.messages.size(), 3);
    for (const FakeDesktop::Message &message : std::as_const(fixture.desktop.messages)) {
        const std::unique_ptr<QMessageBox> box = SystemDesktop::messageBox(
            &fixture.window, message.text, message.caption, message.icon, message.details);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QStringList faults = faultsOf(*box);
        QVERIFY2(faults.isEmpty(), qPrintable(message.text + u'\n' + faults.join(u'\n')));
    }
    // The box of the web page that could not be opened keeps each line of its text on one line: no sentence
    // is broken in two.
    const std::unique_ptr<QMessageBox> pageBox
        = SystemDesktop::messageBox(&fixture.window, fixture.desktop.messages[0].text,
                                    fixture.desktop.messages[0].caption, fixture.desktop.messages[0].icon);
    pageBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(pageBox.get()));
    const auto *text = pageBox->findChild<QLabel *>(u"qt_msgbox_label"_qs);
    QVERIFY(text);
    for (const QString &line : fixture.desktop.messages[0].text.split(u'\n'))
        QVERIFY2(text->fontMetrics().horizontalAdvance(line) <= text->contentsRect().width(),
                 qPrintable(line));
}

void TestTextsFit::theDefaultFontKeepsTheDesignedPlaces()
{
    // Qt's own font, where the English texts fit as designed: nothing moves.
    MainWindowFixture fixture;
    QCOMPARE(fixture.window.centralWidget()->size(), MainWindowLayout::ClientSize);
    QCOMPARE(fixture.child("prefixEdit")->geometry(), MainWindowLayout::PrefixEdit);
    QCOMPARE(fixture.child("suffixEdit")->geometry(), MainWindowLayout::SuffixEdit);
    QCOMPARE(fixture.child("addImagesButton")->geometry(), MainWindowLayout::AddImagesButton);
    QCOMPARE(fixture.child("nextButton")->geometry(), MainWindowLayout::NextButton);
    QCOMPARE(fixture.window.aboutDialog().size(), AboutDialog::ClientSize);
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TestTextsFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textsfit.moc"
