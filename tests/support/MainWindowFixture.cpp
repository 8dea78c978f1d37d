/*
 * Drives the main window the way a user would, for tests. The members are built in order: a
 * temporary folder, a fake desktop, then the window on that desktop. The constructor then shows
 * the window and waits until it is active. Helpers write photos into the folder, queue answers for
 * the file dialog, click buttons and rows, send drag-and-drop events, and wait on the preview
 * loader or on folder listing. Readers look into the window's naming session. The destructor fails
 * the test if a queued dialog answer was never used.
 */
#include "MainWindowFixture.h"

#include "NamingSession.h"
#include "PhotoList.h"
#include "PhotoListView.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

MainWindowFixture::MainWindowFixture()
{
    // What goes to the desktop's trash goes to a trash in the fixture's own folder.
    qputenv("XDG_DATA_HOME", folder.bytes() + "/.data");
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
}

MainWindowFixture::~MainWindowFixture()
{
    // Leftover answers mean a dialog the test expected to open never asked for its answer.
    if (!desktop.fileAnswers.isEmpty())
        QTest::qFail("a scripted file dialog answer was not used", __FILE__, __LINE__);
}

QByteArray MainWindowFixture::photo(const QByteArray &name, const QColor &colour, QSize size) const
{
    return Fixtures::writeImage(folder.path(), name, size, colour, name.endsWith(".jpg") ? "jpeg" : "png");
}

void MainWindowFixture::addImages(const QList<QByteArray> &answer)
{
    // The answer is queued before the click, so the dialog the button opens can find it.
    desktop.fileAnswers.append(answer);
    click("addImagesButton");
    waitForPicture();
}

void MainWindowFixture::waitForPicture() const
{
    // A large picture comes a moment after it is asked for, while the window goes on.
    const auto *loader = window.findChild<PreviewLoader *>();
    // A window with no loader counts as finished rather than hanging the wait. Twenty seconds is
    // the limit.
    if (!QTest::qWaitFor([loader] { return !loader || !loader->waiting(); }, 20000))
        QTest::qFail("the picture asked for did not come", __FILE__, __LINE__);
}

void MainWindowFixture::drop(const QList<QByteArray> &paths, bool waitForFolders)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QByteArray &path : paths)
        urls.append(QUrl(u"file://"_qs + QString::fromLatin1(path.toPercentEncoding("/"))));
    data.setUrls(urls);
    // The enter event goes first, as in a real drag, then the drop at the same point with the same
    // data.
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDropEvent dropped(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &dropped);
    if (waitForFolders && !QTest::qWaitFor([this] { return !window.listingFolders(); }, 60000))
        QTest::qFail("the folders dropped were not listed", __FILE__, __LINE__);
}

void MainWindowFixture::clickRow(int row)
{
    auto *list = child<PhotoListView>("photoList");
    // The rectangle of the row's first column in viewport coordinates; the click lands at its
    // centre.
    const QRect place = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

void MainWindowFixture::click(const char *buttonName)
{
    QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton);
}

QColor MainWindowFixture::previewColourAt(QPoint point) const
{
    // The preview is rendered into a pixmap, so the point is in the widget's own coordinates.
    return child<PreviewWidget>("preview")->grab().toImage().pixelColor(point);
}

QColor MainWindowFixture::background() const
{
    return window.palette().color(QPalette::Window);
}

const QList<QByteArray> &MainWindowFixture::items() const
{
    return window.naming().photos().items();
}

int MainWindowFixture::currentRow() const
{
    return window.naming().currentRow();
}
