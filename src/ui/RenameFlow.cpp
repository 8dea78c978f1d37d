#include "RenameFlow.h"

#include "Desktop.h"
#include "FileNameEdit.h"
#include "FileNames.h"
#include "NewNameCaption.h"
#include "PlayingTime.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"
#include "RenamedPhotosDialog.h"

#include <QAction>
#include <QStringListModel>
#include <QWidget>

RenameFlow::RenameFlow(NamingSession &naming, PreviewLoader &loader,
                       const MainWindowLayout::Controls &controls, QAction &undo, QAction &redo,
                       Desktop &desktop, QWidget &window, FailureReporter reportFailure)
    : QObject(&window)
    , m_naming(naming)
    , m_loader(loader)
    , m_controls(controls)
    , m_undo(undo)
    , m_redo(redo)
    , m_desktop(desktop)
    , m_window(window)
    , m_reportFailure(std::move(reportFailure))
    , m_caption(new NewNameCaption(controls.preview))
    , m_namesUsed(new QStringListModel(this))
{
    // The names of this run's renames are offered as the user types; Down and Up choose one. Return with
    // none chosen renames to what was typed.
    m_controls.nameEdit->offerNames(m_namesUsed);
    const auto bind = [this](auto *sender, auto signal, auto handler) {
        connect(sender, signal, this, guardedBy(m_reportFailure, handler));
    };
    bind(&m_naming, &NamingSession::undoChanged, [this] {
        updateUndoEntries();
        // What Undo takes back is said under an emptied preview.
        updateNewNameCaption();
    });
    // A name typed for a photo stays with it while the user looks at others.
    bind(m_controls.nameEdit, &QLineEdit::textEdited,
         [this] { m_naming.keepTypedName(m_naming.currentPhoto(), m_controls.nameEdit->fileName()); });
    // The new name follows every keystroke in any of the boxes, and every photo put in front of the user.
    for (FileNameEdit *box :
         { m_controls.nameEdit, m_controls.prefixEdit, m_controls.suffixEdit, m_controls.extensionEdit })
        bind(box, &QLineEdit::textChanged, [this] { updateNewNameCaption(); });
    // The session learns which picture is on screen: the date a rename starts with is the one it records.
    bind(&m_loader, &PreviewLoader::onScreenChanged, [this](PreviewLoader::OnScreen now) {
        const Picture &shown = m_controls.preview->picture();
        if (now == PreviewLoader::OnScreen::Photo)
            m_naming.pictureOnScreen(m_loader.photo(), shown.source, shown.taken);
        else
            m_naming.noPictureOnScreen();
        updateNewNameCaption();
    });
    updateUndoEntries();
}

NameParts RenameFlow::typedParts() const
{
    return { {},
             m_controls.prefixEdit->fileName(),
             m_controls.nameEdit->fileName(),
             m_controls.suffixEdit->fileName(),
             m_controls.extensionEdit->fileName() };
}

void RenameFlow::updateNewNameCaption()
{
    const NameParts typed = typedParts();
    QString text;
    QString named; // the text with the companions' new names in place of their count, when it fits
    NewNameCaption::Tone tone = NewNameCaption::Tone::Plain;
    // Said while the name typed is not the photo's own: the name Return gives, as the session foresees it,
    // and a warning before Return when the name would lose or change the photo's extension, or is refused.
    // The photo's own name, as each photo comes, needs no look into its folder for the counter and the
    // companions.
    NamingSession::NewName newName = m_naming.newNameFor(typed, NamingSession::Foresee::ChecksOnly);
    const bool ownName = typed.name == FileNames::baseNameOf(m_naming.currentPhoto())
        && newName.extension == NamingSession::Extension::Kept;
    if (newName.refusal.isEmpty() && !ownName)
        newName = m_naming.newNameFor(typed);
    if (!newName.refusal.isEmpty()) {
        text = newName.refusal;
        tone = NewNameCaption::Tone::Warning;
    } else if (!newName.path.isEmpty() && !ownName) {
        const QString name = FileNames::forDisplay(FileNames::nameOf(newName.path));
        if (newName.companions == 0)
            text = name;
        else if (newName.companions == 1)
            text = tr("%1 + 1 companion file").arg(name);
        else
            text = tr("%1 + %2 companion files").arg(name).arg(newName.companions);
        if (!newName.companionPaths.isEmpty()) {
            QStringList companions;
            for (const QByteArray &path : std::as_const(newName.companionPaths))
                companions.append(FileNames::forDisplay(FileNames::nameOf(path)));
            named = tr("%1 + %2", "the new name, then the new names of the companion files going along")
                        .arg(name, companions.join(u", "_qs));
        }
        // What follows the name is said with the companions named or counted alike.
        const auto followedBy = [&](const auto &withText) {
            text = withText(text);
            if (!named.isEmpty())
                named = withText(named);
        };
        if (newName.noDateTaken)
            followedBy(
                [this](const QString &said) { return tr("%1 (the photo records no date taken)").arg(said); });
        if (newName.extension == NamingSession::Extension::Missing) {
            followedBy([this](const QString &said) { return tr("%1 \u2014 no extension").arg(said); });
            tone = NewNameCaption::Tone::Warning;
        } else if (newName.extension == NamingSession::Extension::Changed) {
            const QString own = FileNames::forDisplay(FileNames::extensionOf(m_naming.currentPhoto()));
            followedBy([&](const QString &said) {
                return tr("%1 \u2014 the photo's extension is %2").arg(said, own);
            });
            tone = NewNameCaption::Tone::Warning;
        }
    } else if (!m_naming.hasSelection()
               && m_naming.undoableListChange() == NamingSession::ListChange::Cleared) {
        text = tr("The list was cleared. %1 brings it back.")
                   .arg(m_undo.shortcut().toString(QKeySequence::NativeText));
    }
    // A video says how long it plays, whatever else the line says.
    const Picture &shown = m_controls.preview->picture();
    if (shown.duration && !m_loader.waiting() && m_naming.currentFile() == shown.source) {
        const QString playing = PlayingTime::forDisplay(*shown.duration);
        text = text.isEmpty() ? tr("Video, %1").arg(playing) : tr("%1 \u2014 video, %2").arg(text, playing);
        if (!named.isEmpty())
            named = tr("%1 \u2014 video, %2").arg(named, playing);
    }
    m_caption->say(text, tone, named);
    // Screen readers hear the same with the name box, the companions named, as no width cuts it short.
    m_controls.nameEdit->setAccessibleDescription(named.isEmpty() ? text : named);
}

void RenameFlow::renameCurrentPhoto()
{
    const NameParts typed = typedParts();
    whenShown([this, typed] { return renameCurrentPhotoTo(typed); });
}

void RenameFlow::trashCurrentPhoto()
{
    whenShown([this] { return moveOnAfterRename(m_naming.trashCurrent()); });
}

void RenameFlow::whenShown(const std::function<bool()> &step)
{
    // One step waits at a time: a click on "Go!" meanwhile is the same name again.
    if (m_loader.actionWaiting())
        return;
    if (!m_loader.waiting()) {
        step();
        return;
    }
    // The keys typed after it belong to the photo after this one: they wait until this one has gone, and go
    // with it when a box refused the step or the user moved on (they were meant for a photo not reached).
    m_controls.nameEdit->holdKeys();
    m_loader.afterShown(guardedBy(m_reportFailure,
                                  [this, step] {
                                      if (step())
                                          m_controls.nameEdit->releaseHeldKeys();
                                      else
                                          m_controls.nameEdit->dropHeldKeys();
                                  }),
                        [this] { m_controls.nameEdit->dropHeldKeys(); });
}

bool RenameFlow::renameCurrentPhotoTo(const NameParts &typed)
{
    // The date goes in now that the photo is on screen, decoded, whenever Return was pressed.
    const NamingSession::RenameOutcome outcome = m_naming.renameCurrent(typed);
    if (outcome.next == NamingSession::AfterRename::Refused) {
        m_desktop.showMessage(
            &m_window,
            tr("N\u00E3o foi poss\u00EDvel renomear! Verifique se voc\u00EA n\u00E3o digitou um nome de "
               "arquivo "
               "inv\u00E1lido (n\u00E3o pode usar barra nem dois pontos). Em alguns casos pode ser problema "
               "com caracteres em Unicode no caminho do arquivo."),
            tr("Erro"), MessageIcon::Error, outcome.details);
        return false;
    }
    QStringList names;
    for (const QByteArray &name : m_naming.namesUsed())
        names.append(FileNames::forDisplay(name));
    m_namesUsed->setStringList(names);
    return moveOnAfterRename(outcome);
}

bool RenameFlow::moveOnAfterRename(const NamingSession::RenameOutcome &outcome)
{
    switch (outcome.next) {
    case NamingSession::AfterRename::NothingToRename:
    case NamingSession::AfterRename::ListUnchanged:
        return true;
    case NamingSession::AfterRename::Refused:
    case NamingSession::AfterRename::NotAFile:
        m_desktop.showMessage(&m_window, outcome.reason, tr("Erro"), MessageIcon::Error, outcome.details);
        return false;
    case NamingSession::AfterRename::FileChanged:
        m_desktop.showMessage(&m_window, outcome.reason, tr("Erro"), MessageIcon::Error);
        showCurrentPhotoAgain();
        return false;
    case NamingSession::AfterRename::GoToNext:
        emit stepRequested(1);
        return true;
    case NamingSession::AfterRename::ListEmptied:
        emit listDone();
        return true;
    case NamingSession::AfterRename::ShowSelected:
        emit photoToShow();
        return true;
    }
    return true;
}

void RenameFlow::showCurrentPhotoAgain()
{
    m_naming.photoShownAgain();
    m_loader.show(m_naming.currentPhoto());
    m_controls.nameEdit->selectAll();
    m_controls.nameEdit->setFocus();
}

void RenameFlow::undoLast()
{
    undoStep();
}

void RenameFlow::undoStep(std::optional<qsizetype> step)
{
    const NamingSession::UndoOutcome outcome = m_naming.undo(step);
    if (!outcome.undone) {
        if (!outcome.reason.isEmpty())
            m_desktop.showMessage(&m_window, outcome.reason, tr("Erro"), MessageIcon::Error, outcome.details);
        return;
    }
    // The name typed for it comes back, selected: a typo is mended with a key or two, or typed over.
    if (m_naming.hasSelection())
        emit photoToShow();
}

void RenameFlow::redoRename()
{
    moveOnAfterRename(m_naming.redo());
}

void RenameFlow::updateUndoEntries()
{
    // The menu says what each entry would take back or do again.
    const UndoCommand *last = m_naming.undoLog().last();
    m_undo.setEnabled(last != nullptr);
    m_undo.setText(last ? last->undoText() : tr("&Undo rename"));
    const UndoCommand *next = m_naming.undoLog().nextRedo();
    m_redo.setEnabled(next != nullptr);
    m_redo.setText(next ? next->redoText() : tr("&Redo rename"));
}

void RenameFlow::showRenamedPhotos()
{
    RenamedPhotosDialog dialog(m_naming.undoLog(), &m_window);
    connect(&dialog, &RenamedPhotosDialog::undoRequested, this,
            guardedBy(m_reportFailure, [this, &dialog](const QList<qsizetype> &steps) {
                // Newest first, so that the places of the older ones do not move.
                for (const qsizetype step : steps)
                    undoStep(step);
                dialog.setSteps(m_naming.undoLog());
            }));
    m_desktop.showModal(dialog);
}
