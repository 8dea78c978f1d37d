/*
 * Builds the whole help as one HTML string and shows it read-only in a text browser, with a Close
 * button under it. The sentences are translated, and the menu entries are named by their own
 * captions and shortcuts read from the menu bar, so the help matches what the user sees there.
 * Small helpers turn captions, key sequences, paragraphs and headings into escaped HTML pieces. A
 * link that is clicked is handed to the desktop to open, with the help window as its parent.
 */
#include "HelpWindow.h"

#include "Desktop.h"
#include "ProgramInfo.h"
#include "WebAddresses.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A caption as the help names it: without the mark of its mnemonic and without its dots.
QString plainCaption(QString caption)
{
    // Removes each & that has some other character after it, the mark of a mnemonic: "&Save
    // list..." becomes "Save list...".
    caption.remove(QRegularExpression(u"&(?=[^&])"_qs));
    caption.replace(u"&&"_qs, u"&"_qs);
    // Only a trailing "..." is cut, so "Renamed &photos..." ends as "Renamed photos".
    if (caption.endsWith(u"..."_qs))
        caption.chop(3);
    return caption;
}

// The undo and redo entries say what they would undo; the help names them by their plain captions.
QString undoCaption()
{
    // Uses the "MainMenus" context, the same one the menus translate with, so the caption matches
    // the menu's translated entry.
    return QCoreApplication::translate("MainMenus", "&Undo rename");
}

QString redoCaption()
{
    return QCoreApplication::translate("MainMenus", "&Redo rename");
}

// "List > Add images": where the entry is in the menu bar, in bold.
QString menuPath(const QAction *entry, const QString &caption = {})
{
    QString menu;
    // The title of the last QMenu the entry is shown in becomes the first part of the path; an
    // entry in no menu is named by its caption alone.
    const QList<QObject *> shownIn = entry->associatedObjects();
    for (const QObject *object : shownIn) {
        if (const auto *holder = qobject_cast<const QMenu *>(object))
            menu = plainCaption(holder->title());
    }
    // A caption that is given wins over the entry's current text, which undo and redo change.
    const QString entryCaption = plainCaption(caption.isEmpty() ? entry->text() : caption);
    // The parts are joined with a right-pointing angle quote, as in "List › Add images", and
    // escaped before the bold tags go around them.
    const QString path = menu.isEmpty() ? entryCaption : menu + u" \u203A "_qs + entryCaption;
    return u"<b>"_qs + path.toHtmlEscaped() + u"</b>"_qs;
}

QString keyText(const QKeySequence &keys)
{
    // NativeText writes the keys the way the platform shows them, so the help matches the menu's
    // own shortcut text.
    return u"<b>"_qs + keys.toString(QKeySequence::NativeText).toHtmlEscaped() + u"</b>"_qs;
}

QString paragraph(const QString &html)
{
    return u"<p>"_qs + html + u"</p>"_qs;
}

QString heading(const QString &text)
{
    return u"<h3>"_qs + text.toHtmlEscaped() + u"</h3>"_qs;
}

} // namespace

HelpWindow::HelpWindow(const MainMenus::Entries &menus, Desktop &desktop, FailureReporter reportFailure,
                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("How to use %1").arg(ProgramInfo::applicationName()));
    m_text->setObjectName(QStringLiteral("helpText"));
    // The link to the web page goes to the browser; the help itself never leaves this window.
    m_text->setOpenLinks(false);
    // Link clicks run under the failure reporter; the desktop is captured by reference, so it must
    // outlive this window.
    connect(m_text, &QTextBrowser::anchorClicked, this,
            guardedBy(std::move(reportFailure),
                      [this, &desktop](const QUrl &address) { desktop.openPage(this, address); }));

    // Each translated sentence is escaped before arg puts the HTML from menuPath or keyText into
    // it, so those bold tags are not escaped a second time.
    const auto escaped = [](const QString &text) {
        return text.toHtmlEscaped();
    };
    // The title set above, with the program's name in it, is the page's heading.
    QString html = u"<h2>"_qs + escaped(windowTitle()) + u"</h2>"_qs;
    html += u"<ol><li>"_qs
        + escaped(
              tr("Add photos with %1 or the button of that name, or drop files or folders on the window."))
              .arg(menuPath(menus.addImages))
        + u"</li><li>"_qs
        + escaped(tr("The first photo is shown, its name selected in the name box. Type the new name and "
                     "press Return: the photo is renamed in its own folder, and the next one is shown, its "
                     "name ready to be typed over."))
        + u"</li><li>"_qs
        + escaped(tr("The line along the bottom of the photo shows the exact name Return will give. It "
                     "turns amber when the name would lose or change the photo's extension, or cannot be "
                     "used."))
        + u"</li><li>"_qs
        + escaped(tr("Prefix and Suffix are put before and after every name until you change them. When a "
                     "name is taken, _1, _2 and so on go before the extension: no file is ever replaced."))
        + u"</li></ol>"_qs;
    html += heading(tr("Earlier names"))
        + paragraph(
                escaped(tr("The names typed earlier in this run are offered under the name box: Down and Up "
                           "choose one, and Return takes it.")))
        + paragraph(
                escaped(
                    tr("Page Down and Page Up in the name box show the next and the previous photo. A name "
                       "typed and left comes back when its photo is shown again; %1 keeps the list for "
                       "later, and %2 takes it up again."))
                    .arg(menuPath(menus.saveList), menuPath(menus.loadList)));
    html += heading(tr("Zoom"))
        + paragraph(
                escaped(tr("To look closer, %1 and %2 in the name box zoom in and out, and %3 fits the photo "
                           "again. Over the photo the wheel zooms, a double-click shows it at 100 %, and "
                           "dragging moves it."))
                    .arg(keyText(QKeySequence(Qt::CTRL | Qt::Key_Plus)),
                         keyText(QKeySequence(Qt::CTRL | Qt::Key_Minus)),
                         keyText(QKeySequence(Qt::CTRL | Qt::Key_0))));
    html += heading(tr("The date taken"))
        + paragraph(
                escaped(
                    tr("With %1 each name begins with the day the photo was taken, as the photo records it. "
                       "A photo that records no date keeps the name as typed."))
                    .arg(menuPath(menus.startWithDateTaken)));
    html += heading(tr("Companion files"))
        + paragraph(
                escaped(
                    tr("With %1 the files that belong to a photo get its new name with it, all or none: its "
                       "sidecar files (.xmp, .pp3, .dop), the other pictures of the same shot (a JPEG beside "
                       "its RAW file) and a phone's live-photo video."))
                    .arg(menuPath(menus.renameCompanions)));
    html += heading(tr("Undo"))
        + paragraph(
                escaped(
                    tr("%1 puts the photo back under its old name and in the list, and %2 renames it again. "
                       "%3 lists the renames of this run; any of them can be undone from there."))
                    .arg(menuPath(menus.undo, undoCaption()), menuPath(menus.redo, redoCaption()),
                         menuPath(menus.renamedPhotos)));
    html += heading(tr("The trash"))
        + paragraph(
                escaped(tr("%1 sends the photo on screen, with its companion files, to the desktop's trash "
                           "and shows the next one. %2 brings them back: nothing is ever deleted."))
                    .arg(menuPath(menus.moveToTrash), menuPath(menus.undo, undoCaption())));

    // Two columns: the keys, already HTML, and what they do, escaped in row.
    html += heading(tr("Keys")) + u"<table cellspacing=\"0\" cellpadding=\"3\">"_qs;
    const auto row = [&html](const QString &keys, const QString &what) {
        html += u"<tr><td>"_qs + keys + u"</td><td>"_qs + what.toHtmlEscaped() + u"</td></tr>"_qs;
    };
    row(keyText(QKeySequence(Qt::Key_Return)), tr("Rename the photo and show the next one"));
    row(keyText(QKeySequence(Qt::Key_PageDown)) + u" / "_qs + keyText(QKeySequence(Qt::Key_PageUp)),
        tr("Next and previous photo"));
    row(keyText(QKeySequence(Qt::CTRL | Qt::Key_Plus)) + u" / "_qs
            + keyText(QKeySequence(Qt::CTRL | Qt::Key_Minus)) + u" / "_qs
            + keyText(QKeySequence(Qt::CTRL | Qt::Key_0)),
        tr("Zoom in, zoom out, fit the photo"));
    // Undo and redo are named by their fixed captions; the others use the entry's text as the menu
    // shows it.
    const std::pair<const QAction *, QString> entries[] = {
        { menus.addImages, menus.addImages->text() },
        { menus.saveList, menus.saveList->text() },
        { menus.loadList, menus.loadList->text() },
        { menus.undo, undoCaption() },
        { menus.redo, redoCaption() },
        { menus.moveToTrash, menus.moveToTrash->text() },
        { menus.howToUse, menus.howToUse->text() },
        { menus.quit, menus.quit->text() },
    };
    for (const auto &[entry, caption] : entries) {
        // An entry with no shortcut gets no row, for instance a standard key the platform binds to
        // nothing.
        if (!entry->shortcut().isEmpty())
            row(keyText(entry->shortcut()), plainCaption(caption));
    }
    // Escape is not a menu entry's shortcut, so its row is written out here.
    row(keyText(QKeySequence(Qt::Key_Escape)), tr("Close a menu and go back to the name box"));
    html += u"</table>"_qs;

    // The link points at the fully encoded address, while the text shown is the readable form,
    // escaped.
    html += paragraph(escaped(tr("More help on the web: %1"))
                          .arg(u"<a href=\""_qs + WebAddresses::HelpPage.toString(QUrl::FullyEncoded)
                               + u"\">"_qs + escaped(WebAddresses::HelpPage.toDisplayString()) + u"</a>"_qs));
    m_text->setHtml(html);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Closing only hides the window, so a later request shows this same window again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addWidget(buttons);
    resize(620, 560);
}

// The HTML as the text browser gives it back, which it writes out again from the document it
// built.
QString HelpWindow::html() const
{
    return m_text->toHtml();
}
