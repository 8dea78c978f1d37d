#include "PhotoIntake.h"

#include "Desktop.h"
#include "FileNames.h"
#include "FolderListings.h"
#include "PhotoList.h"
#include "PictureFormats.h"
#include "platform/FileSystem.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// A list file up to this size (some thousand paths) is read at once; a longer one on a thread.
constexpr qint64 SmallListFileBytes = 64 * 1024;

} // namespace

namespace {

// The local files and folders a drag carries, as the file system's bytes.
QList<QByteArray> localPathsOf(const QMimeData *data)
{
    QList<QByteArray> paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(FileSystem::pathFromFileUrl(url));
    }
    return paths;
}

} // namespace

PhotoIntake::PhotoIntake(NamingSession &naming, Desktop &desktop, QWidget &window,
                         FailureReporter reportFailure)
    : QObject(&window)
    , m_naming(naming)
    , m_desktop(desktop)
    , m_window(window)
    , m_reportFailure(std::move(reportFailure))
    , m_listings(new FolderListings(this))
{
    m_window.setAcceptDrops(true);
    m_window.installEventFilter(this);
    // A list cleared or put back drops the paths still coming in: none of them comes after it.
    connect(&m_naming.photos(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_startingLoadedList)
            m_listings->dropAll();
    });
    connect(m_listings, &FolderListings::busyChanged, this, &PhotoIntake::busyChanged);
}

bool PhotoIntake::busy() const
{
    return m_listings->busy();
}

void PhotoIntake::addImages()
{
    // The dialog opens on the entry that shows every photo, a phone's HEIC and a camera's RAW included;
    // the entries before it keep their places.
    constexpr int AllSupportedPicturesEntry = 2;
    // Every extension shown, in both letter cases: cameras write IMG_0042.JPG, phones IMG_0042.heic.
    QStringList patterns;
    for (const QByteArray &extension : PictureFormats::pictureExtensions())
        patterns << u"*."_qs + QString::fromLatin1(extension)
                 << u"*."_qs + QString::fromLatin1(extension).toUpper();
    QStringList videoPatterns;
    for (const QByteArray &extension : PictureFormats::videoExtensions())
        videoPatterns << u"*."_qs + QString::fromLatin1(extension)
                      << u"*."_qs + QString::fromLatin1(extension).toUpper();
    const QList<QByteArray> chosen = m_desktop.chooseFilesToOpen(
        &m_window, FileDialogKind::AddImages,
        tr("Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*") + u'|'
            + tr("All supported pictures") + u'|' + patterns.join(u';') + u'|' + tr("Videos") + u'|'
            + videoPatterns.join(u';'),
        AllSupportedPicturesEntry);
    if (chosen.isEmpty())
        return;
    m_naming.addChosen(chosen);
    emit photoToShow();
}

void PhotoIntake::addDropped(const QList<QByteArray> &paths)
{
    // Every path is appended in order, unless it names a file listed already; what is selected and shown
    // stays as it was.
    addGiven(paths, NamingSession::HandOver::Dropped);
}

void PhotoIntake::addGiven(const QList<QByteArray> &paths, NamingSession::HandOver how)
{
    FolderListings::Handlers handlers;
    handlers.slice = guardedBy(m_reportFailure, [this, how](const FolderScan::Listed &slice) {
        m_naming.appendHandedOver(slice, how);
    });
    handlers.done
        = guardedBy(m_reportFailure, [this, how](const FolderScan::Listed &listed, std::exception_ptr) {
              if (m_naming.selectAfterHandOver(listed, how))
                  emit photoToShow();
              else if (how == NamingSession::HandOver::AtStart)
                  emit nothingToShowAtStart();
              if (!listed.missing.isEmpty())
                  sayNotFound(listed.missing);
          });
    // Those that name nothing are left out, and said once all are in; a drop appends them as they are.
    m_listings->list(paths, how != NamingSession::HandOver::Dropped, std::move(handlers));
}

void PhotoIntake::sayNotFound(const QList<QByteArray> &paths)
{
    QStringList names;
    for (const QByteArray &path : paths)
        names.append(FileNames::forDisplay(path));
    m_desktop.showMessage(
        &m_window,
        paths.size() == 1
            ? tr("\"%1\" could not be found, so it was not listed.").arg(names.first())
            : tr("%1 of the files given could not be found, so they were not listed.").arg(paths.size()),
        tr("Ops..."), MessageIcon::Error, names.join(u'\n'));
}

void PhotoIntake::loadList(const QByteArray &path)
{
    // A long list file is read and its paths taken on a thread, and they replace the list in one step, the
    // lookup worked out on other threads meanwhile; the list is replaced only once the file is read, so that
    // a file that cannot be read leaves the list as it was.
    const FileSystem::ReadOnlyFile file(path);
    const bool small = file.identity().size <= SmallListFileBytes;
    // Made by the work, and read once it is done: made as companions were renamed when the load began, and
    // made again here for the option as it stands when the list goes in, if the user changed it meanwhile.
    auto loaded = std::make_shared<NamingSession::LoadedList>();
    const bool renameCompanions = m_naming.options().renameCompanions;
    FolderListings::Handlers handlers;
    handlers.begin
        = guardedBy(m_reportFailure, [this, loaded, renameCompanions](const FolderScan::Listed &listed) {
              const QScopedValueRollback loading(m_startingLoadedList, true);
              if (m_naming.options().renameCompanions != renameCompanions && !listed.runs.isEmpty())
                  *loaded = NamingSession::prepareLoadedList(listed.runs.first().first,
                                                             m_naming.options().renameCompanions);
              m_naming.takeLoadedList(std::exchange(*loaded, {}));
          });
    handlers.done
        = guardedBy(m_reportFailure, [this](const FolderScan::Listed &, std::exception_ptr failure) {
              if (failure)
                  std::rethrow_exception(failure);
              if (m_naming.photos().count() > 0) {
                  m_naming.selectRow(0);
                  emit photoToShow();
              }
          });
    m_listings->take(
        [path, loaded, renameCompanions] {
            const QList<FolderScan::TakenPath> taken = NamingSession::readList(path);
            *loaded = NamingSession::prepareLoadedList(taken, renameCompanions);
            // Handed back too, for the option changed meanwhile, and so that a long list's paths are let go
            // of away from the window's thread.
            return FolderScan::Listed { { { taken, false } }, {} };
        },
        small, std::move(handlers));
}

bool PhotoIntake::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!localPathsOf(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove:
        static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        runGuarded(m_reportFailure, [&] { addDropped(localPathsOf(drop->mimeData())); });
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}
