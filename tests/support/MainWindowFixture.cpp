#include "MainWindowFixture.h"

#include "PhotoList.h"
#include "PhotoListView.h"
#include "PreviewWidget.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

MainWindowFixture::MainWindowFixture()
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("MainWindowFixture: the window did not become active");
}

MainWindowFixture::~MainWindowFixture()
{
    if (!desktop.fileAnswers.isEmpty())
        qWarning("MainWindowFixture: a scripted file dialog answer was not used");
}

QByteArray MainWindowFixture::photo(const QByteArray &name, const QColor &colour, QSize size) const
{
    return Fixtures::writeImage(folder.path(), name, size, colour, name.endsWith(".jpg") ? "jpeg" : "png");
}

void MainWindowFixture::addImages(const QList<QByteArray> &answer)
{
    desktop.fileAnswers.append(answer);
    click("btVai1");
}

void MainWindowFixture::drop(const QList<QByteArray> &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QByteArray &path : paths)
        urls.append(QUrl(u"file://"_qs + QString::fromLatin1(path.toPercentEncoding("/"))));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDropEvent dropped(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &dropped);
}

void MainWindowFixture::clickRow(int row)
{
    auto *list = child<PhotoListView>("lista");
    const QRect place = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

void MainWindowFixture::click(const char *buttonName)
{
    QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton);
}

QColor MainWindowFixture::previewColourAt(QPoint point) const
{
    return child<PreviewWidget>("img")->grab().toImage().pixelColor(point);
}

QColor MainWindowFixture::background() const
{
    return window.palette().color(QPalette::Window);
}

const QList<QByteArray> &MainWindowFixture::items() const
{
    return window.photoList().items();
}

int MainWindowFixture::currentRow() const
{
    return window.photoList().currentRow();
}
